// A model-view matrix kept on the CPU, built with the arithmetic of glLoadIdentity,
// glTranslatef, glRotatef and glScalef, so that sprites reach GL already in eye space.
#pragma once

// Column-major, as GL stores it: m[column * 4 + row]. Every matrix built here is affine
// (bottom row 0, 0, 0, 1), so a transformed point keeps w = 1.
struct SpriteMatrix {
    float m[16];
};

SpriteMatrix identityMatrix();
// Each multiplies on the right, as the GL calls do: the last one applies to the vertex first.
void translateMatrix(SpriteMatrix& matrix, float x, float y, float z);
void rotateMatrix(SpriteMatrix& matrix, float degrees, float x, float y, float z);
void scaleMatrix(SpriteMatrix& matrix, float x, float y, float z);

// The eye-space point of (x, y, 0): sprite corners are flat.
void transformCorner(const SpriteMatrix& matrix, float x, float y, float out[3]);

// True when the x and y axes are both scaled to nothing: every corner lands on one point.
bool collapsesToPoint(const SpriteMatrix& matrix);
