// The single translation unit that compiles stb_image (PNG decoding) and stb_image_write (PNG
// screenshots). Only PNG is needed, so the other decoders are left out.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
