// fixed_function_stubs.js: until the shader path draws the show in WebGL, the GL 1.x calls
// that WebGL lacks do nothing, so that the page runs (a cleared canvas) with sound and the
// music's console line. Goes once the render set-up chooses the shader path here.
mergeInto(LibraryManager.library, {
  glBegin: function() {},
  glColor3f: function() {},
  glColor4f: function() {},
  glColorPointer: function() {},
  glDisableClientState: function() {},
  glEnableClientState: function() {},
  glEnd: function() {},
  glFogf: function() {},
  glFogfv: function() {},
  glFogi: function() {},
  glLoadIdentity: function() {},
  glMatrixMode: function() {},
  glPolygonMode: function() {},
  glRotatef: function() {},
  glScalef: function() {},
  glTexCoordPointer: function() {},
  glTranslated: function() {},
  glTranslatef: function() {},
  glVertex2i: function() {},
  glVertexPointer: function() {},
  gluBuild2DMipmaps: function() {},
  gluOrtho2D: function() {},
  gluPerspective: function() {},
  glDrawArrays: function() {},
  glDrawElements: function() {}
});
