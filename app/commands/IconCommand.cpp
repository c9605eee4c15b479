// `cashier icon --size N --out F.png`: the game's home-screen icon, painted
// as the game paints its money, for the browser build's web app manifest.
#include "app/Command.h"
#include "cashier/looks/AppIcon.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <iostream>
#include <stb_image_write.h>
#include <vector>

namespace {

// Paints the icon at the requested size, encodes it as PNG into memory and then writes it to a
// file in one atomic step. The registered subcommand hands its parsed options to the writer, whose
// return value becomes the exit code: 2 for a size out of range, 1 when encoding or writing fails,
// 0 on success. Because the file is touched last, a failed encode leaves an existing one as it
// was.
int WriteIcon(int size, const std::string& out) {
    if (size < 16 || size > 2048) {
        std::cerr << "error: icon: --size wants 16 to 2048 pixels, not " << size << "\n";
        return 2;
    }
    const engine::Texture icon = scenes::PaintAppIcon(size);
    std::vector<uint8_t> png;
    // Without captures the lambda converts to the plain function pointer stb wants; the target
    // vector travels through the context pointer.
    auto append = [](void* context, void* data, int bytes) {
        auto* to = static_cast<std::vector<uint8_t>*>(context);
        to->insert(to->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + bytes);
    };
    if (!stbi_write_png_to_func(append, &png, icon.width, icon.height, 4, icon.pixels.data(),
                                icon.width * 4)) {
        std::cerr << "error: icon: the image cannot be encoded\n";
        return 1;
    }
    try {
        engine::WriteFileAtomically(out, png);
    } catch (const std::exception& e) {
        std::cerr << "error: icon: " << engine::Log::Printable(e.what()) << "\n";
        return 1;
    }
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    auto size = std::make_shared<int>(512);
    auto out = std::make_shared<std::string>();
    app::CommandLine sub =
        root.Subcommand("icon", "Paint the game's home-screen icon into a PNG file");
    sub.Option("--size", *size, "Width and height in pixels (default 512)").Between(16, 2048);
    sub.Option("--out", *out, "PNG file to write").Required();
    // Capturing the shared pointers by value keeps the option storage alive until the callback
    // runs.
    sub.OnRun([&exitCode, size, out] { exitCode = WriteIcon(*size, *out); });
});

} // namespace
