/*
 * Follows ShaderLibrary::Find from a name to a built shader or an empty handle. A good shader is
 * kept and shared between requests; a bad name, description or source gives an empty handle and a
 * log line. Odd settings in an otherwise usable description fall back to defaults. The last test
 * writes its own shader folder and opens a separate library on it.
 */
#include "engine/gfx/shader_library.h"

#include "engine/gfx/shader.h"
#include "gfx_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

class ShaderLibraryTest : public gfxtest::GfxTest {};

TEST_F(ShaderLibraryTest, FindsTheGamesDefaultShadersByNameAndSharesThem) {
    for (const char* name : {"Sprites/Default", "Sprites/Additive", "Particles/ColorMultiplierAdditive",
                             "Particles/ColorMultiplierAlpha", "UI/Default"}) {
        SCOPED_TRACE(name);
        auto shader = Assets().Find(name);
        ASSERT_TRUE(shader);
        EXPECT_EQ(shader->Name(), name);
        EXPECT_EQ(shader->PassCount(), 1);
        EXPECT_EQ(shader->RenderQueue(), 3000);
        // The second request must return the same object, not a newly built one.
        EXPECT_EQ(Assets().Find(name), shader);
    }
    EXPECT_EQ(Assets().Find("Sprites/Additive")->PassState(0).blend, engine::BlendMode::Additive);
    EXPECT_EQ(Assets().Find("UI/Default")->KeywordIndex("UI_CLIP_RECT"), 0);
    // The default shaders must load without a single warning.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ShaderLibraryTest, MissingShaderLogsOneLineAndGivesAnEmptyHandle) {
    auto missing = Assets().Find("Game/NoSuchShader");
    EXPECT_FALSE(missing);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(CountLines("Game/NoSuchShader"), 1);

    // A material made from the empty handle is harmless: it draws nothing and blits nothing.
    engine::Material fallback(missing);
    EXPECT_EQ(fallback.PassCount(), 0);
    auto target = Target(2, 2);
    Gfx().Clear(target.get(), engine::ClearFlags::ColorOnly, {0, 0, 1, 1});
    engine::DrawList list;
    list.Add(Quad(fallback, {1, 0, 0, 1}));
    auto camera = Camera(target.get(), {0, 0, 1, 1});
    // With no clear by the camera, the blue checked at the end can only be that of the Clear
    // above, untouched by Render and Blit.
    camera.clearFlags = engine::ClearFlags::None;
    Gfx().Render(list, camera);
    Gfx().Blit(nullptr, target.get(), fallback);
    EXPECT_EQ(Gfx().Stats().drawCalls, 0);
    EXPECT_TRUE(gfxtest::Near(Gfx().ReadPixels(target.get()).At(0, 0), {0, 0, 255, 255}));
}

TEST_F(ShaderLibraryTest, NamesAndSourcePathsCannotLeaveTheShaderFolder) {
    for (const char* name : {"../Shaders/Test/Fill", "Test/../../gfx_fixture", "/etc/passwd",
                             "Test//Keywords", "Test/./Keywords", "C:\\Shaders\\x", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TestShaders().Find(name));
    }
    // One line for each of the seven names. Test//Keywords is refused although Test/Keywords
    // exists, since the check is on the form of the name.
    EXPECT_EQ(CountLines("not a plain relative name"), 7);
    // This name is plain and passes the first check; it is the source path inside its description
    // that is refused.
    EXPECT_FALSE(TestShaders().Find("Test/Escape"));
    EXPECT_EQ(CountLines("must name a source file under the shader folder"), 1);
}

TEST_F(ShaderLibraryTest, ShaderThatDoesNotCompileIsRefusedWithTheCompilerMessage) {
    EXPECT_FALSE(TestShaders().Find("Test/Broken"));
    // An assertion, because indexing Lines()[0] below needs at least one line.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("Test/Broken\" pass 0 (no keywords) does not build: fragment stage"),
              std::string::npos)
        << Lines()[0];
    // The identifier from the source shows that the compiler's own message is passed on.
    EXPECT_NE(Lines()[0].find("undefinedThing"), std::string::npos) << Lines()[0];
}

TEST_F(ShaderLibraryTest, MalformedDescriptionsAreRefusedOrRepaired) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "gfx_shader_library";
    std::filesystem::create_directories(root / "Bad");
    std::filesystem::copy_file(std::filesystem::path(gfxtest::kTestShaders) / "Test/Quad.vert",
                               root / "Quad.vert", std::filesystem::copy_options::overwrite_existing);
    // Valid sources let Bad/Odd build, so only its description is at fault. Overwriting copes with
    // files left by an interrupted run.
    std::filesystem::copy_file(std::filesystem::path(gfxtest::kTestShaders) / "Test/Fill.frag",
                               root / "Fill.frag", std::filesystem::copy_options::overwrite_existing);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the library reads it.
    const auto write = [&](const char* name, const char* text) { std::ofstream(root / name) << text; };
    write("Bad/NotJson.shader", "{ passes: ");
    write("Bad/NoPasses.shader", R"({ "queue": 3000 })");
    write("Bad/MissingSource.shader",
          R"({ "passes": [ { "vertex": "Quad.vert", "fragment": "Nope.frag" } ] })");
    write(
        "Bad/Odd.shader",
        R"({ "queue": "late", "keywords": ["GOOD_1", "BAD KEY", "1ST", 7], "passes": [ { "vertex": "Quad.vert", "fragment": "Fill.frag",
                               "blend": "screen", "zWrite": "yes" } ], "properties": { "_Fill": {} } })");
    engine::ShaderLibrary library(Gfx(), root);
    EXPECT_FALSE(library.Find("Bad/NotJson"));
    EXPECT_FALSE(library.Find("Bad/NoPasses"));
    EXPECT_FALSE(library.Find("Bad/MissingSource"));
    auto odd = library.Find("Bad/Odd");
    ASSERT_TRUE(odd);
    // "late" is not a number, so the queue falls back to 2000. Likewise the unknown blend name
    // becomes None and the text given for zWrite leaves depth writing on.
    EXPECT_EQ(odd->RenderQueue(), 2000);
    EXPECT_EQ(odd->PassState(0).blend, engine::BlendMode::None);
    EXPECT_TRUE(odd->PassState(0).depthWrite);
    // Only GOOD_1 is kept: the others have a space, begin with a digit or are not text.
    ASSERT_EQ(odd->Keywords().size(), 1u);
    EXPECT_EQ(odd->Keywords()[0], "GOOD_1");
    // Three refused shaders log a line each, then Bad/Odd logs four for queue, blend, zWrite and
    // _Fill, and three for its bad keywords.
    EXPECT_EQ(CountLines("GFX: "), 3 + 4 + 3);
    std::filesystem::remove_all(root);
}

}  // namespace
