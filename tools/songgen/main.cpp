// songgen: writes the show's song as an XM file.
// Usage: songgen OUT.xm
#include <cstdio>
#include <fstream>

#include "tools/songgen/song.h"

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: songgen OUT.xm\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = songgen::songBytes();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "songgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
