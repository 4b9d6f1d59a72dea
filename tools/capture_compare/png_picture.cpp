// PNG reading through libpng's simplified interface.
#include "tools/capture_compare/png_picture.h"

#include <png.h>

bool readPngPicture(const std::string& path, RgbPicture* picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format has to be set before PNG_IMAGE_SIZE, which sizes the buffer from width, height
    // and format; RGB gives the 3 bytes per pixel RgbPicture expects.
    image.format = PNG_FORMAT_RGB;
    picture->width = static_cast<int32_t>(image.width);
    picture->height = static_cast<int32_t>(image.height);
    picture->pixels.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 asks libpng for packed rows of width * 3 bytes.
    if (!png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}
