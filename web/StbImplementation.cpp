// The stb functions the window back end calls; the desktop links them from
// Debian's libstb, the browser build compiles them here from its headers.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
