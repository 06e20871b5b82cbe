// Broken and hostile content: each problem is one line naming its file, nothing crashes or grows
// without bound, and the rest of the content loads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Component with two groups of fields: number, speed and direction are limited only by their own
// types, the other four also by a range. The defaults lie inside those ranges, so a probe without
// fields, such as the one on "Fine", loads without an error line.
class RangeProbe : public Behaviour {
public:
    int number = 5;
    float speed = 1.5f;
    glm::vec3 direction{0, 0, 1};
    int count = 3;
    float interval = 2.0f;
    glm::vec3 size{1, 1, 1};
    std::vector<float> fractions;
    static void Reflect(TypeBuilder<RangeProbe>& t) {
        t.Field("number", &RangeProbe::number).Field("speed", &RangeProbe::speed).Field("direction", &RangeProbe::direction)
            .Field("count", &RangeProbe::count, FieldRange::Count())
            .Field("interval", &RangeProbe::interval, FieldRange::Interval())
            .Field("size", &RangeProbe::size, FieldRange::Size())
            .Field("fractions", &RangeProbe::fractions, FieldRange::Fraction());
    }
};
ENGINE_REGISTER_TYPE(RangeProbe, "RangeProbe");

// Data asset for a rule that spans two fields: each value can be within its own range while the
// pair is wrong, as with count 2 and least 5.
class RangeProbeAsset : public DataAsset {
public:
    int count = 3;
    int least = 0;
    static void Reflect(TypeBuilder<RangeProbeAsset>& t) {
        t.Field("count", &RangeProbeAsset::count, FieldRange::Count())
            .Field("least", &RangeProbeAsset::least, FieldRange::Amount())
            .Validate([](const RangeProbeAsset& a, LoadContext& ctx) {
                // Runs only when the fields were read without a refusal. With count -4 and least 5
                // the count keeps its default 3, and 5 > 3 would add a second line for the same
                // cause; the table expects one.
                if (a.least > a.count) ctx.Error("least is above count");
            });
    }
};
ENGINE_REGISTER_TYPE(RangeProbeAsset, "RangeProbeAsset");

// {"name":"N", "children":[ ... depth levels ... leaf ]}
std::string DeepObject(int depth, const std::string& leaf = R"({"name":"Leaf"})") {
    // Built with loops, so the depth costs no stack here. Depth 2 gives N holding N holding the
    // leaf. Each level adds two levels of JSON nesting, the object and its children array: 9000
    // levels nest about 18000 deep, far beyond the limit of 512.
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"name\":\"N\",\"children\":[";
    text += leaf;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Puts the sound object "Fine" first, so that each case can check that it survives the trouble
// after it. The comma is added only when there are extra objects, since a trailing one would make
// the JSON itself malformed.
std::string Scene(const std::string& extraObjects) {
    return R"({ "objects": [ { "name": "Fine", "components": [ { "type": "RangeProbe" } ] })" +
           (extraObjects.empty() ? "" : ", " + extraObjects) + " ] }";
}

std::string Probe(const std::string& fields) { return R"({ "name": "X", "components": [ { "type": "RangeProbe", )" + fields + " } ] }"; }

struct HostileCase {
    // Also the last part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the table.
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;  // path in the content folder -> text; scenes/S.json is the scene
    std::string expected;                                     // part of the one line of the problem
    int lines = 1;                                            // error lines in all (a reference to a broken file adds its own)
    // GoogleTest calls this to show the parameter; the name stands in for file texts that can be
    // very long.
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileContentTest : public testsupport::EngineTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Must stay above m_dir, which is initialised from it: members are built in the order of their
    // declaration.
    testsupport::TempFolder m_folder{"hostile"};
    const fs::path m_dir{m_folder.path()};
};

TEST_P(HostileContentTest, OneLineNamingTheFileAndTheRestLoads) {
    const HostileCase& c = GetParam();
    fs::create_directories(m_dir / "scenes");
    std::ofstream(m_dir / "project.json") << R"({ "scenes": ["S"], "firstScene": "S" })";
    for (const auto& [path, text] : c.files) {
        // A case may name folders that don't exist yet, such as resources or assets, and an output
        // stream doesn't create them.
        fs::create_directories((m_dir / path).parent_path());
        std::ofstream(m_dir / path) << text;
    }
    // Started before the capture below, so only the lines of the check itself are counted.
    StartEngine(m_dir.string());
    {
        LogCapture log;
        int problems = ContentLoader::CheckAll(m_dir.string());
        // The returned count and the logged lines must agree, so a problem can be neither counted
        // in silence nor logged without counting.
        EXPECT_EQ(problems, c.lines);
        EXPECT_EQ(log.Count(LogLevel::Error), c.lines);
        // Exactly one line has the expected text even where a case has more lines. For the broken
        // template used by A and B, one line is about the template and two are about the places
        // that lack it.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.expected), 1) << "expected once: " << c.expected;
        for (const auto& line : log.lines()) {
            if (line.level != LogLevel::Error) continue;
            // rfind with position 0 tries only the start of the line, so this asks whether the
            // line begins with the content folder.
            EXPECT_EQ(line.text.rfind(m_dir.string(), 0), 0u) << "names the file: " << line.text;
            EXPECT_EQ(line.text.find('\n'), std::string::npos);
            // Keeps a message from quoting the content at length; some of these files hold well
            // over 100000 characters.
            EXPECT_LT(line.text.size(), 600u) << "stays short: " << line.text.substr(0, 200);
        }
    }
    // Takes the lines that loading the scene logs again; they aren't counted a second time.
    LogCapture quiet;
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    EXPECT_NE(SceneObject::Find("Fine"), nullptr) << "the rest loads";
}

// Ends inside the children array, so the file can't be parsed at all.
const std::string kBrokenTemplate = R"({ "name": "Bad", "children": [ )";

// Values are picked next to a limit or where a narrowing would hide them. 2147483648 is one above
// the largest 32-bit int, 1e39 fits a double but not a float, and 4294967302 is 2^32 + 6, which
// cut to 32 bits would pass as layer 6. In placed_template_too_deep neither file breaks the JSON
// limit: 200 objects nest about 400 levels and 100 about 200. Only together, at some 300 objects,
// do they pass the limit of 256.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileContentTest,
    ::testing::Values(
        // Nesting: cut where it gets too deep, one line for the file however deep it goes.
        HostileCase{"deep_scene", {{"scenes/S.json", Scene(DeepObject(9000))}}, "S.json: nested deeper than 512 levels"},
        HostileCase{"deep_template",
                    {{"scenes/S.json", Scene(R"({ "name": "Placed", "prefab": "res:Deep" })")}, {"resources/Deep.json", DeepObject(9000)}},
                    "Deep.json: nested deeper than 512 levels"},
        HostileCase{"deep_arrays_in_a_field",
                    {{"scenes/S.json", Scene(Probe(R"("direction": )" + std::string(100000, '[') + std::string(100000, ']')))}},
                    "nested deeper than 512 levels", 2},  // and the (now empty) array is not a vector
        HostileCase{"placed_template_too_deep",
                    {{"scenes/S.json", Scene(DeepObject(200, R"({ "name": "Placed", "prefab": "res:Tall" })"))},
                     {"resources/Tall.json", DeepObject(100)}},
                    "would nest objects deeper than 256 levels"},
        // Integers within their type's range, numbers finite and within a float's.
        HostileCase{"int_above_range", {{"scenes/S.json", Scene(Probe(R"("number": 2147483648)"))}},
                    "\"RangeProbe.number\": 2147483648 is out of range (-2147483648 to 2147483647)"},
        HostileCase{"int_as_big_float", {{"scenes/S.json", Scene(Probe(R"("number": 1e10)"))}}, "10000000000 is out of range"},
        HostileCase{"int_as_huge_unsigned", {{"scenes/S.json", Scene(Probe(R"("number": 18446744073709551615)"))}},
                    "18446744073709551615 is out of range"},
        HostileCase{"int_with_a_fraction", {{"scenes/S.json", Scene(Probe(R"("number": 2.5)"))}}, "expected an integer, found 2.5"},
        HostileCase{"float_overflow", {{"scenes/S.json", Scene(Probe(R"("speed": 1e39)"))}}, "1e+39 is out of range"},
        HostileCase{"vector_element_overflow", {{"scenes/S.json", Scene(Probe(R"("direction": [0, -1e300, 0])"))}}, "-1e+300 is out of range"},
        HostileCase{"huge_layer_number", {{"scenes/S.json", Scene(R"({ "name": "X", "layer": 4294967302 })")}}, "unknown layer 4294967302"},
        HostileCase{"huge_enum_number", {{"scenes/S.json", Scene(R"({ "name": "X", "components": [ { "type": "Rigidbody", "interpolation": 1e12 } ] })")}},
                    "1000000000000 is out of range"},
        // The range table of a type.
        HostileCase{"count_zero", {{"scenes/S.json", Scene(Probe(R"("count": 0)"))}}, "0 is out of range (1 to 1000); the field keeps its default"},
        HostileCase{"count_negative", {{"scenes/S.json", Scene(Probe(R"("count": -1)"))}}, "-1 is out of range (1 to 1000)"},
        HostileCase{"count_int_max", {{"scenes/S.json", Scene(Probe(R"("count": 2147483647)"))}}, "2147483647 is out of range (1 to 1000)"},
        HostileCase{"interval_zero", {{"scenes/S.json", Scene(Probe(R"("interval": 0)"))}}, "0 is out of range (above 0, at most 3600)"},
        HostileCase{"size_beyond_the_world", {{"scenes/S.json", Scene(Probe(R"("size": [1, 1e30, 1])"))}}, "1e+30 is out of range (0 to 10000)"},
        HostileCase{"array_element_outside", {{"scenes/S.json", Scene(Probe(R"("fractions": [0.5, 1.5])"))}}, "1.5 is out of range (0 to 1)"},
        HostileCase{"collider_size_beyond_float",
                    {{"scenes/S.json", Scene(R"({ "name": "X", "components": [ { "type": "BoxCollider", "size": [1, 1e39, 1] } ] })")}},
                    "\"BoxCollider.size\": 1e+39 is out of range"},
        HostileCase{"position_beyond_the_world",
                    {{"scenes/S.json", Scene(R"({ "name": "X", "transform": { "position": [1e30, 0, 0] } })")}},
                    "\"transform.position\": 1e+30 is out of range (-10000 to 10000)"},
        HostileCase{"asset_count_zero", {{"scenes/S.json", Scene("")}, {"assets/P.json", R"({ "type": "RangeProbeAsset", "count": 0 })"}},
                    "P.json: object \"P\": field \"count\": 0 is out of range (1 to 1000)"},
        HostileCase{"asset_rule_between_fields", {{"scenes/S.json", Scene("")}, {"assets/P.json", R"({ "type": "RangeProbeAsset", "count": 2, "least": 5 })"}},
                    "least is above count"},
        HostileCase{"rule_skipped_after_a_refused_field",  // one cause, one line
                    {{"scenes/S.json", Scene("")}, {"assets/P.json", R"({ "type": "RangeProbeAsset", "count": -4, "least": 5 })"}},
                    "-4 is out of range"},
        // A broken template reports its own problem once, however often it is referred to.
        HostileCase{"broken_template_referred_twice",
                    {{"scenes/S.json", Scene(R"({ "name": "A", "prefab": "res:Bad" }, { "name": "B", "prefab": "res:Bad" })")},
                     {"resources/Bad.json", kBrokenTemplate}},
                    "Bad.json: malformed JSON", 3}),  // and one line for each place that lacks it
    [](const auto& info) { return info.param.name; });

// A plain test on the parameterised fixture: it must not call GetParam(), which has no value here.
// It walks the registry, so a newly registered type with ranged fields is covered without a change
// to this test.
TEST_F(HostileContentTest, EveryRangedFieldRefusesValuesJustOutsideItsRange) {
    // Each registered component and data-asset type, through its own range table.
    int checked = 0;
    for (const TypeInfo* info : TypeRegistry::Get().All()) {
        // Structs and types without a create function can't be made on their own here.
        if (info->kind == TypeKind::Struct || !info->create) continue;
        for (const FieldInfo& f : info->fields) {
            if (!f.range) continue;
            const FieldRange& r = *f.range;
            std::unique_ptr<Object> made = info->create();
            // The field readers take the address of the concrete type, not the Object pointer. It
            // stays valid only as long as made lives.
            void* owner = info->fromObject(made.get());
            // Reads one value into the field and gives the number of errors. The refusals are
            // wanted here, so the console is off during the read and on again before the return.
            auto readErrors = [&](const nlohmann::json& v) {
                LogCapture quiet;
                Log::SetConsoleEnabled(false);
                LoadContext ctx("probe");
                f.read(owner, v, ctx);
                // Reading may leave work for later; it is run here so that its errors are in the
                // count.
                ctx.RunDeferred();
                Log::SetConsoleEnabled(true);
                return ctx.errorCount();
            };
            // Numbers, vectors and arrays: the first form that reads an inside value is the field's form.
            double inside = r.minExclusive ? (r.min + r.max) / 2 : r.min;
            auto form = [](double v, int n) {  // a number, an array of 1 to 4, an array of one vector of 2 to 4
                if (n == 0) return nlohmann::json(v);
                if (n <= 4) return nlohmann::json(std::vector<double>(n, v));
                return nlohmann::json::array({std::vector<double>(n - 3, v)});
            };
            // Tries the forms in turn until one reads without an error; n = 8 means none did. A
            // plain number is n = 0, an array of one number n = 1, a vector of three n = 3. The
            // value tried is the minimum, or the middle where the minimum is excluded: 1800 for a
            // range above 0 and up to 3600.
            int n = 0;
            while (n <= 7 && readErrors(form(inside, n)) != 0) ++n;
            ASSERT_LE(n, 7) << info->name << "." << f.name << " reads no value inside its range";
            // An excluded minimum is itself the nearest value outside: 0 for an interval.
            // Otherwise one less is taken: 0 for a count from 1.
            const double below = r.minExclusive ? r.min : r.min - 1;
            // Adding the size of the maximum keeps the step from being lost when a large value is
            // rounded to a float. A maximum of 1000 gives 2001, and 1 gives 3.
            const double above = r.max + 1 + std::abs(r.max);
            // One error is expected even when the form repeats the bad value in several elements:
            // a field is refused once, not once for each element.
            EXPECT_EQ(readErrors(form(below, n)), 1) << info->name << "." << f.name << " takes " << below;
            EXPECT_EQ(readErrors(form(above, n)), 1) << info->name << "." << f.name << " takes " << above;
            ++checked;
        }
    }
    // Without this the test would pass if the registry gave no ranged field at all.
    EXPECT_GT(checked, 0);
}

}  // namespace
