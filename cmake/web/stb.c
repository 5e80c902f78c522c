// stb_image and stb_image_write for the browser build, from Debian's headers: natively the same
// code comes from Debian's libstb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
