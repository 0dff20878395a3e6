// Templates: nested objects with component fields, references between objects, nested templates,
// clones, and errors that name the template and the JSON path.
#include "engine/scene/template.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace engine::test {
namespace {

// Turns JSON templates into live objects and checks their fields, references, clones and error
// messages. Parse catches mistakes in the JSON and its keys, while a reference path is resolved by
// Instantiate, which can fail on its own. The fixture binds the type name "Recorder" to
// LoggedRecorder, so components made from JSON write to the test's log. This popup serves several
// tests: it has a reference to a grandchild, two-number vectors and an inactive child.
constexpr const char* kPopup = R"({
  "name": "Popup", "layer": "UI", "position": [10, 20],
  "components": [ { "type": "Recorder", "tag": "popup", "value": 3, "speed": 1.5,
                    "tint": "#ff800080", "target": "Panel/Ok" } ],
  "children": [
    { "name": "Panel", "scale": [2, 2],
      "children": [
        { "name": "Ok", "rotation": [0, 0, 90], "components": [ { "type": "BoxCollider", "size": [200, 80] } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "Recorder", "tag": "hidden" } ] }
      ] }
  ]
})";

struct TemplateTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    void SetUp() override {
        g_template_log = &log;
        // Registers the subclass under the base's name, so JSON asking for a "Recorder" gets one
        // that finds the log by itself. The field names are inherited from Recorder, and
        // GetComponent<Recorder> still finds it.
        f.registry.Register<LoggedRecorder>("Recorder");
    }
    // Runs before the fixture's members are destroyed. Recorders made earlier hold their own copy
    // of the pointer, so they can still log while the world is torn down.
    void TearDown() override { g_template_log = nullptr; }
};

TEST_F(TemplateTest, InstantiatesNestedChildrenWithTheirFieldsAndReferences) {
    auto t = Template::Parse(kPopup, "Popup", f.registry);
    ASSERT_TRUE(t.ok()) << t.error().message;
    GameObject* parent = f.world.CreateObject("center");
    auto o = t->Instantiate(f.world, parent);
    ASSERT_TRUE(o.ok()) << o.error().message;
    GameObject* popup = *o;
    EXPECT_EQ(popup->parent(), parent);
    EXPECT_EQ(popup->layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(popup->transform().localPosition(), (Vec3{10, 20, 0}));
    auto* r = popup->GetComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 3);
    EXPECT_FLOAT_EQ(r->speed, 1.5f);
    // The hex digits are read in the order red, green, blue, alpha: ff, 80, 00, 80 become 255,
    // 128, 0, 128.
    EXPECT_EQ(r->tint, Color::FromBytes(255, 128, 0, 128));
    GameObject* ok = popup->Find("Panel/Ok");
    ASSERT_NE(ok, nullptr);
    // "Panel/Ok" is looked up from the object that carries the component, through its children.
    EXPECT_EQ(r->target, ok);
    EXPECT_EQ(ok->transform().localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_EQ(ok->GetComponent<BoxCollider>()->size, (Vec3{200, 80, 0}));
    // What fills a missing third number depends on the field: position and size get 0, but scale
    // gets 1, so [2, 2] leaves depth unchanged.
    EXPECT_EQ(popup->Find("Panel")->transform().localScale(), (Vec3{2, 2, 1}));
    // The active component woke when it went live; the one under the inactive child did not.
    EXPECT_EQ(log, (std::vector<std::string>{"popup.Awake", "popup.OnEnable"}));
    EXPECT_FALSE(popup->Find("Panel/Hidden")->activeInHierarchy());
}

TEST_F(TemplateTest, InstancesAreIndependentAndCanBePlaced) {
    auto t = Template::Parse(kPopup, "Popup", f.registry);
    ASSERT_TRUE(t.ok());
    // The position passed in replaces the template's own [10, 20].
    GameObject* a = *t->Instantiate(f.world, nullptr, {1, 2, 3});
    GameObject* b = *t->Instantiate(f.world, nullptr);
    a->GetComponent<Recorder>()->value = 99;
    EXPECT_EQ(b->GetComponent<Recorder>()->value, 3);
    EXPECT_EQ(a->transform().localPosition(), (Vec3{1, 2, 3}));
    // Each instance resolves the path in its own tree; a target shared with the first instance
    // would fail here.
    EXPECT_EQ(b->GetComponent<Recorder>()->target, b->Find("Panel/Ok"));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
    TemplateLibrary lib(f.registry);
    ASSERT_TRUE(lib.Add("Button", R"({"name":"Button","components":[{"type":"Recorder","tag":"button"}]})"));
    // Keys beside "template" override the nested root: both buttons get a new name and position,
    // and the second is switched off as well.
    auto s = lib.Add("Dialog", R"({"name":"Dialog","children":[
        {"template":"Button","name":"Yes","position":[-100,0]},
        {"template":"Button","name":"No","position":[100,0],"active":false}]})");
    ASSERT_TRUE(s) << s.error().message;
    GameObject* d = *lib.Find("Dialog")->Instantiate(f.world);
    ASSERT_NE(d->Find("Yes"), nullptr);
    EXPECT_EQ(d->Find("Yes")->transform().localPosition().x, -100);
    EXPECT_FALSE(d->Find("No")->activeSelf());
    // The override entry lists no components, so the Recorder and its tag come unchanged from
    // "Button".
    EXPECT_EQ(d->Find("No")->GetComponent<Recorder>()->tag, "button");
}

TEST_F(TemplateTest, ANestedTemplatesReferencesStartAtItsOwnRoot) {
    TemplateLibrary lib(f.registry);
    // "Cell" is written relative to Row's root, so it must keep working wherever a Row is nested.
    ASSERT_TRUE(lib.Add("Row", R"({"name":"Row","components":[{"type":"Recorder","tag":"row","target":"Cell"}],
        "children":[{"name":"Cell"}]})"));
    // The outer template refers into the nested one by the outer root's paths.
    auto s = lib.Add("Field", R"({"name":"Field","components":[{"type":"Recorder","tag":"field","target":"Rows/A/Cell"}],
        "children":[{"name":"Rows","children":[{"template":"Row","name":"A"},{"template":"Row","name":"B"}]}]})");
    ASSERT_TRUE(s) << s.error().message;
    auto o = lib.Find("Field")->Instantiate(f.world);
    ASSERT_TRUE(o.ok()) << o.error().message;
    GameObject* field = *o;
    EXPECT_EQ(field->GetComponent<Recorder>()->target, field->Find("Rows/A/Cell"));
    // Two rows made from one template show that the same text "Cell" leads to Rows/A/Cell in one
    // and Rows/B/Cell in the other.
    EXPECT_EQ(field->Find("Rows/A")->GetComponent<Recorder>()->target, field->Find("Rows/A/Cell"));
    EXPECT_EQ(field->Find("Rows/B")->GetComponent<Recorder>()->target, field->Find("Rows/B/Cell"));
}

TEST_F(TemplateTest, ClonesCopyFieldsAndPointInternalReferencesAtTheCopies) {
    auto t = Template::Parse(kPopup, "Popup", f.registry);
    GameObject* original = *t->Instantiate(f.world);
    GameObject* outside = f.world.CreateObject("outside");
    // Set on the live object, not in the template, so the clone has to copy current values. The
    // target lies outside the cloned tree, unlike the popup's own reference to Panel/Ok.
    original->Find("Panel/Hidden")->GetComponent<Recorder>()->target = outside;
    auto c = CloneObject(f.world, *original, nullptr);
    ASSERT_TRUE(c.ok()) << c.error().message;
    GameObject* copy = *c;
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->GetComponent<Recorder>()->value, 3);
    // An internal reference moves to the matching object in the copy. Had it been copied as it
    // stands, the clone would still act on the original's button.
    EXPECT_EQ(copy->GetComponent<Recorder>()->target, copy->Find("Panel/Ok"));
    // There is no counterpart inside the copy, so the reference keeps pointing at the same outside
    // object.
    EXPECT_EQ(copy->Find("Panel/Hidden")->GetComponent<Recorder>()->target, outside);
    EXPECT_FALSE(copy->Find("Panel/Hidden")->activeSelf());
}

// Pairs each broken template with its full message. The path follows keys and array indexes down
// from the root, so a bad key in the first component of the first child reads
// /children/0/components/0/valu.
TEST_F(TemplateTest, ErrorsNameTheTemplateAndTheJsonPath) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"name": "A", "colour": 1})", "template 'T': /colour: unknown key"},
        {R"({"components": [{"type": "Nope"}]})", "template 'T': /components/0/type: unknown component type 'Nope'"},
        {R"({"children": [{"components": [{"type": "Recorder", "valu": 1}]}]})",
         "template 'T': /children/0/components/0/valu: 'Recorder' has no field 'valu'"},
        {R"({"components": [{"type": "Recorder", "value": 1.5}]})",
         "template 'T': /components/0/value: expected a whole number"},
        {R"({"components": [{"type": "Recorder", "tint": [1, 2]}]})",
         "template 'T': /components/0/tint: expected [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\""},
        {R"({"position": [1]})", "template 'T': /position: expected [x, y] or [x, y, z]"},
        {R"({"layer": "Nowhere"})", "template 'T': /layer: expected a layer name or a number 0..31"},
        {R"({"children": [{"template": "Missing"}]})", "template 'T': /children/0/template: unknown template 'Missing'"},
        {R"([1, 2])", "template 'T': /: expected an object"},
    };
    for (const auto& c : cases) {
        auto t = Template::Parse(c.json, "T", f.registry);
        // Prints the JSON on failure, since the cases share one loop and would otherwise look
        // alike.
        ASSERT_FALSE(t.ok()) << c.json;
        EXPECT_EQ(t.error().message, c.message);
    }
    auto bad_json = Template::Parse(R"({"name": )", "T", f.registry);
    ASSERT_FALSE(bad_json.ok());
    // Compares just the start of the message, leaving the wording of the syntax detail open.
    EXPECT_NE(bad_json.error().message.find("template 'T': not valid JSON"), std::string::npos);
}

TEST_F(TemplateTest, ABrokenReferenceFailsAtInstantiationAndLeavesNothingBehind) {
    auto t = Template::Parse(R"({"name":"R","components":[{"type":"Recorder","target":"No/Such"}]})", "R", f.registry);
    // Parsing accepts the path, because whether "No/Such" exists is known only once there are
    // objects to search.
    ASSERT_TRUE(t.ok());
    auto o = t->Instantiate(f.world);
    ASSERT_FALSE(o.ok());
    EXPECT_EQ(o.error().message, "template 'R': /components/0/target: no object at path 'No/Such'");
    EXPECT_EQ(f.world.Find("R"), nullptr);
    // The recorder heard nothing, not even Awake, so references are resolved before the new object
    // goes live.
    EXPECT_TRUE(log.empty());
}

TEST_F(TemplateTest, MethodsCanBeCalledByName) {
    auto t = Template::Parse(R"({"name":"M","components":[{"type":"BoxCollider"},{"type":"Recorder"}]})", "M",
                             f.registry);
    GameObject* o = *t->Instantiate(f.world);
    // Drops the Awake and OnEnable lines from instantiation, leaving Ping's line alone to compare.
    log.clear();
    // The call reaches the Recorder even though a BoxCollider is listed ahead of it. A name that
    // no component offers gives false and logs nothing.
    EXPECT_TRUE(f.registry.CallMethod(*o, "Ping"));
    EXPECT_FALSE(f.registry.CallMethod(*o, "Pong"));
    EXPECT_EQ(log, (std::vector<std::string>{"M.Ping"}));
}

}  // namespace
}  // namespace engine::test
