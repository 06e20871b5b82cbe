/*
 * Checks how content on disk becomes live objects: scenes, templates, data assets, references
 * between them and events that call methods. Two probe types, registered under their JSON names,
 * receive the values and let the tests read them back. Most cases start the engine on a fixture
 * folder or on a temporary folder they fill themselves, load a scene or resource, then look at the
 * objects and at the captured log. Scene changes asked for with LoadScene or UnloadSceneAsync need
 * a frame to pass before their result can be seen. The last test needs no engine and checks the
 * table that maps originals to their copies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/content/designer_event.h"
#include "platform/content/resources.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ProbeAsset : public DataAsset {
public:
    int itemCount = 0;
    std::string levelName;
    // The JSON name needn't match the member: "name" in the file fills levelName.
    static void Reflect(TypeBuilder<ProbeAsset>& t) { t.Field("itemCount", &ProbeAsset::itemCount).Field("name", &ProbeAsset::levelName); }
};
ENGINE_REGISTER_TYPE(ProbeAsset, "ProbeAsset");

// Has a field for each kind of value the loader must handle: numbers, text, a vector, an array, an
// event, and references to an object, a component, a data asset and a template.
class ContentProbe : public Behaviour {
public:
    int number = 0;
    float speed = 0;
    std::string label;
    glm::vec3 direction{0};
    Ref<SceneObject> buddy;
    Ref<ContentProbe> peer;
    std::vector<int> numbers;
    Ref<ProbeAsset> settings;
    Ref<SceneObject> itemTemplate;
    DesignerEvent onDone;
    int bumped = 0;
    // Adds instead of setting, so an event that called it twice would leave 10 and not 5.
    void Bump(int by) { bumped += by; }
    // Method() makes Bump callable from a designer event in a scene file. Events name their method
    // with its type in front, as in ContentProbe.Bump; a name that isn't registered is an error
    // when the scene loads.
    static void Reflect(TypeBuilder<ContentProbe>& t) {
        t.Field("number", &ContentProbe::number).Field("speed", &ContentProbe::speed).Field("label", &ContentProbe::label)
            .Field("direction", &ContentProbe::direction).Field("buddy", &ContentProbe::buddy).Field("peer", &ContentProbe::peer)
            .Field("numbers", &ContentProbe::numbers).Field("settings", &ContentProbe::settings)
            .Field("itemTemplate", &ContentProbe::itemTemplate).Field("onDone", &ContentProbe::onDone)
            .Method("Bump", &ContentProbe::Bump);
    }
};
ENGINE_REGISTER_TYPE(ContentProbe, "ContentProbe");

class ContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override { StartEngine(testsupport::FixturePath("core")); }
};

TEST_F(ContentTest, SceneFileBuildsObjectsWithFieldsReferencesAndEvents) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SceneObject* manager = SceneObject::Find("Manager");
    ASSERT_NE(manager, nullptr);
    auto* p = manager->GetComponent<ContentProbe>();
    EXPECT_EQ(p->number, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->direction, glm::vec3(0, 0, 1));
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->buddy.get(), SceneObject::Find("Belt"));
    ASSERT_TRUE(p->peer);  // an object reference to a component type takes that component
    EXPECT_EQ(p->peer->number, 9);
    ASSERT_TRUE(p->settings);
    EXPECT_EQ(p->settings->itemCount, 12);
    EXPECT_EQ(p->settings.get(), Resources::LoadAsset<ProbeAsset>("Settings"));  // one shared instance
    ASSERT_TRUE(p->itemTemplate);
    EXPECT_TRUE(p->itemTemplate->isTemplate());
    p->onDone.Invoke();
    // The event in the scene file calls Bump with 5 on the peer, so its counter goes from 0 to 5.
    EXPECT_EQ(p->peer->bumped, 5);

    SceneObject* belt = SceneObject::Find("Belt");
    EXPECT_TRUE(belt->CompareTag("ConveyerBelt"));
    EXPECT_EQ(belt->layer(), 6);
    EXPECT_NEAR(belt->transform()->position().y, 2.0f, 1e-6);
    EXPECT_NEAR(belt->transform()->forward().x, 1.0f, 1e-6);  // 90 degrees about Y turns +Z to +X
    EXPECT_NEAR(SceneObject::Find("Other")->transform()->lossyScale().x, 2.0f, 1e-6);

    SceneObject* placed = SceneObject::Find("Placed");
    ASSERT_NE(placed, nullptr);
    auto* placedProbe = placed->GetComponent<ContentProbe>();
    EXPECT_EQ(placedProbe->number, 42);
    // Follows the reference up to its parent: if it still led to the template's own child, the
    // parent would be the template and not the placed object.
    EXPECT_EQ(placedProbe->buddy->transform()->parent()->gameObject(), placed);  // redirected to the copy's child
    EXPECT_FALSE(placed->isTemplate());
}

TEST_F(ContentTest, SingleLoadKeepsOnlySurvivorsAndAdditiveLoadAdds) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    // Held as Ref because the objects may be destroyed below: a Ref then tests false, where a
    // plain pointer would dangle.
    Ref<SceneObject> survivor = SceneObject::Find("Survivor");
    DontDestroyOnLoad(survivor);
    Ref<SceneObject> manager = SceneObject::Find("Manager");

    // Only asks for the load, unlike LoadSceneNow; the objects appear once the frame has ended.
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    EXPECT_EQ(SceneObject::Find("SecondRoot"), nullptr);  // at the end of the frame
    Frames(1);
    EXPECT_NE(SceneObject::Find("SecondRoot"), nullptr);
    EXPECT_TRUE(manager);
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    // Replaces both loaded scenes, although one of them has the same name as the scene being
    // loaded.
    SceneManager::LoadScene("First", LoadSceneMode::Single);
    Frames(1);
    EXPECT_EQ(SceneObject::Find("SecondRoot"), nullptr);
    EXPECT_FALSE(manager);  // the old one is gone, a new one is loaded
    EXPECT_NE(SceneObject::Find("Manager"), nullptr);
    ASSERT_TRUE(survivor);
    EXPECT_EQ(survivor->scene()->kind(), Scene::Kind::Survivors);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");

    SceneManager::UnloadSceneAsync("First");
    Frames(1);
    EXPECT_EQ(SceneObject::Find("Manager"), nullptr);
    // The second load of First made another object named Survivor from the file. With that scene
    // unloaded, the name can only find the one that was kept.
    EXPECT_EQ(SceneObject::Find("Survivor"), survivor.get());

    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Missing"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Missing"), 1);
}

struct BrokenCase {
    const char* name;
    // Plain C strings, so that null can stand for "write no file", which differs from an empty
    // file.
    const char* text;      // null: the file is missing
    const char* expected;  // part of the one error line
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenContentTest : public testsupport::EngineTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, OneClearErrorLineAndTheRestLoads) {
    const BrokenCase& c = GetParam();
    testsupport::TempFolder folder("broken");
    const fs::path dir = folder.path();
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "project.json") << R"({ "scenes": ["S"], "firstScene": "S" })";
    if (c.text) std::ofstream(dir / "scenes" / "S.json") << c.text;
    StartEngine(dir.string());
    LogCapture log;
    // The result isn't checked, because the load fails for malformed or missing files and succeeds
    // for the other cases.
    SceneManager::LoadSceneNow("S");
    // An ASSERT, since the checks below read the first line, which must exist.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("S.json"), std::string::npos) << "names the file";
    // These two cases have no readable scene, so there is no rest to load. The name is made a
    // std::string because comparing the C strings would compare addresses.
    if (c.text && std::string(c.name) != "malformed_json") {
        EXPECT_NE(SceneObject::Find("Fine"), nullptr) << "the rest loads";
    }
    // Stopped here because the temporary folder is a local object and goes away when the body
    // ends.
    StopEngine();
}

// A macro and not a constant: adjacent literals are joined at compile time, so each case remains
// one C string.
#define GOOD R"({ "name": "Fine", "components": [ { "type": "ContentProbe", "number": 1 } ] })"
// Each text has a single defect, since the test demands exactly one error line. The event case,
// for instance, targets its own object by a valid id, so only the method name is wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"unknown_type", R"({ "objects": [ )" GOOD R"(, { "name": "X", "components": [ { "type": "NoSuchThing" } ] } ] })", "unknown component type \"NoSuchThing\""},
        BrokenCase{"unknown_field", R"({ "objects": [ )" GOOD R"(, { "name": "X", "components": [ { "type": "ContentProbe", "nope": 1 } ] } ] })", "unknown field \"nope\""},
        BrokenCase{"wrong_value_type", R"({ "objects": [ )" GOOD R"(, { "name": "X", "components": [ { "type": "ContentProbe", "number": "three" } ] } ] })", "expected an integer"},
        BrokenCase{"dangling_reference", R"({ "objects": [ )" GOOD R"(, { "name": "X", "components": [ { "type": "ContentProbe", "buddy": "#ghost" } ] } ] })", "dangling reference \"#ghost\""},
        BrokenCase{"missing_template", R"({ "objects": [ )" GOOD R"(, { "name": "X", "prefab": "res:Nowhere" } ] })", "Nowhere"},
        BrokenCase{"bad_event_method", R"({ "objects": [ )" GOOD R"(, { "name": "X", "id": "x", "components": [ { "type": "ContentProbe", "onDone": [ { "target": "#x", "method": "ContentProbe.Nope" } ] } ] } ] })", "no bindable method"},
        BrokenCase{"path_escape", R"({ "objects": [ )" GOOD R"(, { "name": "X", "prefab": "res:../../etc/passwd" } ] })", "not a path inside"},
        BrokenCase{"malformed_json", R"({ "objects": [ { "name": "Fine" )", "malformed JSON"},
        BrokenCase{"missing_file", nullptr, "missing file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, CheckAllFindsNoProblemInTheFixture) {
    EXPECT_EQ(ContentLoader::CheckAll(testsupport::FixturePath("core")), 0);
}

}  // namespace

// Forgetting a cached template (or its failure) and a cached data asset: the next load reads the file again.
TEST_F(ContentTest, ForgottenTemplatesAndAssetsAreReadAgain) {
    testsupport::TempFolder dir("forget");
    fs::create_directories(dir.file("resources"));
    fs::create_directories(dir.file("assets"));
    std::ofstream(dir.file("project.json")) << "{}";
    // Starts the engine again on this folder; the fixture had started it on the core content.
    StartEngine(dir.path());
    // Replaces the whole file, and the unnamed stream closes it before the next load reads it.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir.file(file), std::ios::trunc) << text; };
    LogCapture log;

    write("resources/Thing.json", "{ not json");
    EXPECT_EQ(Resources::Load("Thing"), nullptr);
    write("resources/Thing.json", R"({ "name": "Mended" })");
    EXPECT_EQ(Resources::Load("Thing"), nullptr);  // the failure is remembered
    Resources::Forget("Thing");
    SceneObject* thing = Resources::Load("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->name(), "Mended");
    write("resources/Thing.json", R"({ "name": "Changed" })");
    EXPECT_EQ(Resources::Load("Thing"), thing);  // cached
    Resources::Forget("Thing");
    ASSERT_NE(Resources::Load("Thing"), nullptr);
    // Compares the name and not the pointer, since a newly made object could get the address of
    // the old one.
    EXPECT_EQ(Resources::Load("Thing")->name(), "Changed");

    write("assets/Probe.json", R"({ "type": "ProbeAsset", "itemCount": 3 })");
    EXPECT_EQ(Resources::LoadAsset<ProbeAsset>("Probe")->itemCount, 3);
    write("assets/Probe.json", R"({ "type": "ProbeAsset", "itemCount": 5 })");
    // Still the first value: a change on disk has no effect until the asset is forgotten by name.
    EXPECT_EQ(Resources::LoadAsset<ProbeAsset>("Probe")->itemCount, 3);  // cached
    Resources::ForgetAsset("Probe");
    EXPECT_EQ(Resources::LoadAsset<ProbeAsset>("Probe")->itemCount, 5);
}

TEST(CopyContextTest, RemapGivesTheLatestCopyOfAMappedOriginalAndKeepsTheRest) {
    // Plain objects are enough, because only their addresses matter to the mapping.
    Object a, b, c, copyA, copyB, laterA, copyC;
    CopyContext ctx;
    EXPECT_EQ(ctx.Remap(&a), &a);  // nothing mapped yet
    ctx.Map(&a, &copyA);
    ctx.Map(&b, &copyB);
    ctx.Map(&a, &laterA);  // mapped again: the later copy counts
    EXPECT_EQ(ctx.Remap(&a), &laterA);
    EXPECT_EQ(ctx.Remap(&b), &copyB);
    EXPECT_EQ(ctx.Remap(&c), &c);  // not copied: the original
    // Guards against a mapping that is put in order at the first look-up and then misses pairs
    // added afterwards.
    ctx.Map(&c, &copyC);  // a mapping after a look-up
    EXPECT_EQ(ctx.Remap(&c), &copyC);
    EXPECT_EQ(ctx.Remap(&a), &laterA);
    // An empty reference must stay empty when its owner is copied.
    EXPECT_EQ(ctx.Remap(nullptr), nullptr);
}
