// web_window.h: what the page's events need to know of the show's window.
#pragma once

// True while the show's window was made full-screen (the page asked the browser for it).
bool webWindowFullscreen();
// Sets up the keyboard and full-screen callbacks, once.
void listenToPageEvents();
