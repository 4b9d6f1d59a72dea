// file_stream.h: the stream operations over an open FILE* (a file on disk or a song read
// into memory), so that the module loader reads a file the way the program reads its
// embedded song; the open operation is song_input's.
#pragma once
#include <cstdint>
#include <cstdio>

int32_t closeFileStream(FILE* file);
int32_t readFileStream(void* destination, int32_t count, FILE* file);
// origin 0 from the start, 1 from the current position, 2 from the end; the position is
// kept between 0 and the file's size.
FILE* seekFileStream(FILE* file, int32_t offset, int8_t origin);
int32_t tellFileStream(FILE* file);
