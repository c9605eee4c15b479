// `cashier clips --out F.png [--cell WxH] [--frames N]`: the cashier's clips
// drawn frame by frame into one contact sheet, by the game's own offscreen
// renderer, in the shop of the saved level: a row per clip (idle, happy, sad,
// drag, give, cheer, in that order), its frames from left to right over the
// clip's length and its return to rest, each named with its moment. The
// camera is brought up to the counter and the game's interface is hidden, so
// that the figure fills each cell.
#include "app/Command.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/looks/CashierFigure.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "cashier/scenes/InterfaceBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fmt/format.h>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace {

struct SheetOptions {
    std::string out;
    std::string cell = "320x400";
    int frames = 8;
};

constexpr float Frame = 1.0f / 60;
// Idle shows a breath and a blink: frames over its first 4.8 s, one on a blink.
constexpr float IdleSeconds = 4.8f;

// The seconds a triggered clip takes, back at rest (what it starts alongside
// may hold on longer: the give's beam lasts through the complete screen).
float SecondsOf(const engine::Animator& a, const std::string& name) {
    auto it = a.clips.find(name);
    return it == a.clips.end() ? 0 : it->second.Length() + it->second.returnDuration;
}

// The camera in front of the counter, level with the cashier's chest.
void FrameTheCashier(engine::Camera& camera, const engine::Object& cashier) {
    const engine::Vector3 chest = cashier.transform().Position() + engine::Vector3(0, 1.72f, 0);
    const engine::Vector3 eye = chest + engine::Vector3(0, 0.9f, -2.8f);
    camera.transform().SetPosition(eye);
    camera.transform().SetRotation(engine::math::LookRotation(chest - eye));
    camera.fieldOfView = 28;
}

int MakeSheet(const app::CommonOptions& common, const SheetOptions& options) {
    int width = 0, height = 0;
    const char* end = options.cell.data() + options.cell.size();
    const auto [x, widthError] = std::from_chars(options.cell.data(), end, width);
    const bool sized = widthError == std::errc() && x != end && *x == 'x' &&
                       std::from_chars(x + 1, end, height).ptr == end;
    if (!sized || width < 64 || height < 64 || width > 2048 || height > 2048) {
        engine::Log::Error("clips: --cell wants WIDTHxHEIGHT from 64 to 2048, e.g. 320x400, not '" +
                           engine::Log::Excerpt(options.cell, 24) + "'");
        return 2;
    }
    if (options.frames < 2 || options.frames > 24) {
        engine::Log::Error("clips: --frames wants 2 to 24");
        return 2;
    }
    try { // refused before the drawing, not after
        engine::CheckReplaceable(options.out);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("clips: ") + e.what());
        return 1;
    }
    if (!app::ClaimDataDirectory()) return 1;
    engine::Engine engine;
    engine::Random::Global().Seed(common.seed);
    engine::WindowApp app(engine, {.width = width, .height = height, .offscreen = true});
    if (!app.IsOpen()) return 1;
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    while (!(engine.ActiveScene().Name() == scenes::kGameSceneName && engine.SceneStarted() &&
             scenes::ProductRowSelectable()) &&
           engine.Clock().time < 60)
        app.Frame(Frame, /*draw=*/false);
    Cashier* cashier = engine.FindObjectOfType<Cashier>();
    engine::Camera* camera = engine::Camera::Main();
    if (!cashier || !camera || !cashier->Anim()) {
        engine::Log::Error("clips: the game scene shows no cashier");
        return 1;
    }
    for (engine::Canvas* canvas : engine.FindObjectsOfType<engine::Canvas>())
        canvas->gameObject().SetActive(false);
    if (engine::Object* hint = engine.Find("HintHand")) hint->SetActive(false);
    engine::Animator& animator = *cashier->Anim();
    // Each cell names its clip and the moment it shows, in the top-left corner.
    engine::Object* labels = scenes::ui::Canvas(engine.ActiveScene(), "ClipLabels", 100);
    engine::Text* label =
        scenes::ui::Label(*labels, "ClipLabel", {{0, 1}, {0, 1}, {480, -95}, {900, 150}}, "", 90,
                          engine::TextAnchor::UpperLeft);
    label->fontStyle = engine::FontStyle::Bold;
    label->shadowColor = {0, 0, 0, 0.85f};

    const auto& names = scenes::CashierClipNames();
    const int columns = options.frames, rows = static_cast<int>(names.size());
    std::vector<uint8_t> sheet(size_t(width) * columns * height * rows * 4, 0);
    for (int row = 0; row < rows; ++row) {
        const std::string name = names[row];
        const bool idle = name == "idle";
        const float seconds = idle ? IdleSeconds : SecondsOf(animator, name);
        if (!idle) animator.SetTrigger(name);
        float clock = 0;
        for (int column = 0; column < columns; ++column) {
            // Idle's last frame lands on its first blink.
            const float at = idle && column == columns - 1
                                 ? 2.45f
                                 : seconds * float(column) / float(columns - 1);
            while (clock + Frame * 0.5f < at) {
                app.Frame(Frame, /*draw=*/false);
                clock += Frame;
            }
            FrameTheCashier(*camera, cashier->gameObject());
            label->text = fmt::format("{} {:.2f} s", name, at);
            app.RenderFrame();
            const std::vector<uint8_t> pixels = app.ReadPixels();
            for (int y = 0; y < height && !pixels.empty(); ++y)
                std::copy_n(pixels.begin() + size_t(y) * width * 4, size_t(width) * 4,
                            sheet.begin() + ((size_t(row) * height + y) * width * columns +
                                             size_t(column) * width) *
                                                4);
            if (idle && column == columns - 2) { // back to the start for the blink
                clock = 0;
                engine::Object& o = cashier->gameObject();
                o.SetActive(false); // every loop at rest and started afresh
                o.SetActive(true);
            }
        }
        // Back at rest before the next row.
        for (int i = 0; i < 30; ++i)
            app.Frame(Frame, false);
    }
    std::vector<uint8_t> png;
    auto append = [](void* context, void* data, int bytes) {
        auto* to = static_cast<std::vector<uint8_t>*>(context);
        to->insert(to->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + bytes);
    };
    if (!stbi_write_png_to_func(append, &png, width * columns, height * rows, 4, sheet.data(),
                                width * columns * 4)) {
        engine::Log::Error("clips: the sheet cannot be encoded");
        return 1;
    }
    try {
        engine::WriteFileAtomically(options.out, png);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("clips: ") + e.what());
        return 1;
    }
    std::string order;
    for (const char* n : names)
        order += std::string(order.empty() ? "" : ", ") + n;
    engine::Log::Info(
        fmt::format("wrote {} ({} rows: {}; {} frames each)", options.out, rows, order, columns));
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& common, int& exitCode) {
    auto options = std::make_shared<SheetOptions>();
    app::CommandLine sub = root.Subcommand(
        "clips", "Draw the cashier's clips frame by frame into one contact-sheet PNG");
    sub.Option("--out", options->out, "PNG file to write").Required();
    sub.Option("--cell", options->cell, "Size of each frame as WIDTHxHEIGHT (default 320x400)");
    sub.Option("--frames", options->frames, "Frames per clip, 2 to 24 (default 8)");
    sub.OnRun([&common, &exitCode, options] { exitCode = MakeSheet(common, *options); });
});

} // namespace
