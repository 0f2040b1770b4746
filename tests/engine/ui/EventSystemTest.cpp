/*
 * Moves simulated pointers over a canvas and checks which objects hear which events, and in what
 * order. Small handler components append entries such as "A:down" to one log, which they reach
 * through s_Log, and TakeLog hands it over and empties it, so each comparison covers only what
 * happened since the last one. Other tests ask the raycast directly for the names under a point,
 * or judge buttons and toggles by their callbacks and tints. The last test does without the
 * fixture and plays a scripted tap through the headless platform.
 */
#include "UiTestSupport.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

// Points to the running fixture's m_Log, since the components have no other way to reach the
// fixture. It is null outside a test, and the handlers write through it without asking, so they
// work only between SetUp and TearDown.
std::vector<std::string>* s_Log = nullptr;

// Writes "object:event" for every pointer event it handles.
class Listener : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler
{
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& data) override { Note("drag", data.Position); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }

private:
    void Note(const std::string& what) { s_Log->push_back(Name() + ":" + what); }
    // Only x is written, cut to a whole number: a pointer at At(200, 0) is at 540 + 200, so the
    // entry ends in "drag@740".
    void Note(const std::string& what, glm::vec2 at)
    {
        s_Log->push_back(Name() + ":" + what + "@" + std::to_string(static_cast<int>(at.x)));
    }
};

// Only clicks.
class ClickOnly : public Component, public IPointerClickHandler
{
public:
    void OnPointerClick(PointerEventData&) override { s_Log->push_back(Name() + ":click"); }
};

// Takes presses and clicks, as a button does.
class Pressable : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler
{
public:
    // It has no drag handlers, so a drag that starts on it is left to an ancestor. The test with
    // the list depends on that.
    void OnPointerDown(PointerEventData&) override { s_Log->push_back(Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { s_Log->push_back(Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { s_Log->push_back(Name() + ":click"); }
};

// Writes "object:enter" and "object:exit".
class Hover : public Component, public IPointerEnterHandler, public IPointerExitHandler
{
public:
    void OnPointerEnter(PointerEventData&) override { s_Log->push_back(Name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { s_Log->push_back(Name() + ":exit"); }
};

class Events : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        s_Log = &m_Log;
        m_Canvas = &MakeCanvas();
        m_System = &MakeEventSystem();
    }
    void TearDown() override
    {
        // The log pointer is cleared only after the base has torn down, so a handler called while
        // the scene goes away would still have a log to write to.
        UiTest::TearDown();
        s_Log = nullptr;
    }

    // A listening image; positions are from the screen's centre (540, 960).
    Image& Target(const std::string& name, Transform& parent, glm::vec2 at = {0, 0},
                  glm::vec2 size = {100, 100})
    {
        Image& image = MakeImage(name, parent, at, size);
        image.gameObject().AddComponent<Listener>();
        return image;
    }
    // Turns an offset from the centre into screen pixels: At(10, 10) is (550, 970). The numbers in
    // the expected drag entries are 540 plus the x given here.
    static glm::vec2 At(float x, float y) { return {540 + x, 960 + y}; }
    std::vector<std::string> TakeLog()
    {
        // A vector that has been moved from may hold anything, so it is cleared explicitly before
        // the next events are written to it.
        std::vector<std::string> log = std::move(m_Log);
        m_Log.clear();
        return log;
    }
    // Asks the event system what lies under a point without pressing or moving a pointer, so it
    // adds nothing to the log. The names come in the order of the hits.
    std::vector<std::string> HitNames(glm::vec2 at)
    {
        PointerEventData data;
        data.Position = at;
        std::vector<std::string> names;
        for (const RaycastResult& hit : m_System->RaycastAll(data)) {
            names.push_back(hit.Object->Name());
        }
        return names;
    }

    std::vector<std::string> m_Log;
    Canvas* m_Canvas = nullptr;
    EventSystem* m_System = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(Events, TapGoesDownUpAndClickToThePressedObject)
{
    Target("A", m_Canvas->transform());
    Tap(At(10, 10));
    EXPECT_EQ(TakeLog(), (Log{"A:down", "A:up", "A:click"}));
}

TEST_F(Events, EventsBubbleToTheNearestAncestorThatHandlesThem)
{
    RectTransform& row = MakeRect("Row", m_Canvas->transform(), {0, 0}, {400, 100});
    row.gameObject().AddComponent<ClickOnly>();
    Image& icon = MakeImage("Icon", row);
    // The row has no graphic, so the icon is what gets hit. It has no handler yet, and the click
    // climbs to the row.
    Tap(At(0, 0));
    EXPECT_EQ(TakeLog(), (Log{"Row:click"}));

    // A handler on the hit itself takes the press first.
    icon.gameObject().AddComponent<ClickOnly>();
    // The row still handles clicks but hears nothing now: an event stops at the first object on
    // the way up that takes it.
    Tap(At(0, 0));
    EXPECT_EQ(TakeLog(), (Log{"Icon:click"}));
}

TEST_F(Events, ReleaseGoesToThePressedObjectAndClicksOnlyOverIt)
{
    Target("A", m_Canvas->transform(), {-200, 0});
    Target("B", m_Canvas->transform(), {200, 0});
    Down(At(-200, 0));
    // The release is 400 pixels from the press, so the drag begins and moves before the pointer
    // goes up. A gets the up event because it was pressed, but no click, because the pointer is
    // over B.
    Up(At(200, 0));
    // B's drop comes from the drag that the long move started on A.
    EXPECT_EQ(TakeLog(), (Log{"A:down", "A:begin", "A:drag@740", "A:up", "B:drop", "A:end"}));

    // The pointer comes back to A before the release, so A is clicked even though it was dragged.
    // A handles drops as well, but a release that clicks sends no drop. The drag entries are 540 -
    // 150 = 390 and 540 - 200 = 340.
    Down(At(-200, 0));
    MoveTo(At(-150, 0));
    MoveTo(At(-200, 0));
    Up(At(-200, 0));
    EXPECT_EQ(TakeLog(), (Log{"A:down", "A:begin", "A:drag@390", "A:drag@340", "A:up", "A:click", "A:end"}));
}

TEST_F(Events, DragStartsPastTheThresholdScaledByTheScreensDensity)
{
    Target("A", m_Canvas->transform(), {0, 0}, {400, 400});
    Down(At(0, 0));
    // The threshold is 10 pixels here and reaching it is enough: a move of 9 starts nothing, a
    // move of 10 starts the drag.
    MoveTo(At(9, 0));
    EXPECT_EQ(TakeLog(), (Log{"A:down"}));
    MoveTo(At(10, 0));
    EXPECT_EQ(TakeLog(), (Log{"A:begin", "A:drag@550"}));
    Up(At(10, 0));
    // Throws away the end of the first drag so that the next comparison starts from an empty log.
    TakeLog();

    // The threshold is now 20, so a move of 15, which would have started a drag before, does
    // nothing, and a move of exactly 20 starts one.
    Screen::SetDpi(320.0f);
    EXPECT_EQ(m_System->PixelDragThreshold(), 20.0f);
    Down(At(0, 0));
    MoveTo(At(15, 0));
    EXPECT_EQ(TakeLog(), (Log{"A:down"}));
    MoveTo(At(20, 0));
    EXPECT_EQ(TakeLog(), (Log{"A:begin", "A:drag@560"}));
}

TEST_F(Events, ADragTakenByAnAncestorEndsThePressWithoutAClick)
{
    RectTransform& list = MakeRect("List", m_Canvas->transform(), {0, 0}, {600, 600});
    list.gameObject().AddComponent<Listener>();
    MakeImage("Item", list).gameObject().AddComponent<Pressable>();
    Down(At(0, 0));
    // The move is straight up, so x stays at 540 in the log. On release the item is still under
    // the pointer, but its press has ended, so there is no click. The drop climbs from the item to
    // the list, although the list is also what is being dragged.
    MoveTo(At(0, 50));
    Up(At(0, 50));
    // The item took the press, the list the drag; the drag's start released the item.
    EXPECT_EQ(TakeLog(),
              (Log{"Item:down", "List:begin", "Item:up", "List:drag@540", "List:drop", "List:end"}));
}

TEST_F(Events, RaycastAllListsEveryHitTopmostFirst)
{
    Image& mask = MakeImage("Mask", m_Canvas->transform(), {0, 0}, {1080, 1920});
    Image& slot = MakeImage("Slot", m_Canvas->transform());
    MakeImage("Icon", slot.transform(), {0, 0}, {50, 50});
    // The mask was made first and would lie at the back. As the last sibling it is drawn over the
    // others and so must be hit first.
    mask.transform().SetAsLastSibling();
    EXPECT_EQ(HitNames(At(0, 0)), (Log{"Mask", "Icon", "Slot"}));
    // This point is inside the slot, which reaches 50 from the centre, but outside the icon, which
    // reaches 25.
    EXPECT_EQ(HitNames(At(40, 40)), (Log{"Mask", "Slot"}));
    // The canvas's own raycaster answers in the same order (the board's drop takes its second hit).
    PointerEventData data;
    data.Position = At(0, 0);
    std::vector<RaycastResult> own;
    m_Canvas->GetComponent<GraphicRaycaster>()->Raycast(data, own);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[1].Object->Name(), "Icon");

    // Raycast target off, a disabled graphic, an inactive object: not hit.
    slot.SetRaycastTarget(false);
    EXPECT_EQ(HitNames(At(0, 0)), (Log{"Mask", "Icon"}));
    mask.SetEnabled(false);
    // The slot's only child is the icon. With it inactive, each of the three images is ruled out
    // for a different reason and nothing is left to hit.
    slot.transform().GetChild(0).gameObject().SetActive(false);
    EXPECT_TRUE(HitNames(At(0, 0)).empty());
}

TEST_F(Events, HigherSortingOrdersAreHitFirstAcrossCanvases)
{
    Canvas& popup = MakeCanvas("Popup", 3);
    MakeImage("PopupPanel", popup.transform());
    Canvas& back = MakeCanvas("Back", -2);
    MakeImage("BackPanel", back.transform());
    MakeImage("Board", m_Canvas->transform());
    EXPECT_EQ(HitNames(At(0, 0)), (Log{"PopupPanel", "Board", "BackPanel"}));

    // Only the sorting order changes, from above the other two canvases to below them, and the
    // popup's panel goes from the first hit to the last.
    popup.SetSortingOrder(-5);
    EXPECT_EQ(HitNames(At(0, 0)), (Log{"Board", "BackPanel", "PopupPanel"}));
}

TEST_F(Events, NestedCanvasesWithTheirOwnRaycasterKeepTheDrawOrder)
{
    // Drawn first, under everything: the background and a few more graphics before the popup.
    MakeImage("Background", m_Canvas->transform(), {0, 0}, {1080, 1920});
    // These lie 400 above the point tested and are not hit themselves, but they take places in the
    // draw order before the popup. Ranked only by its place inside the nested canvas, the Ok image
    // could fall behind the background.
    for (int i = 0; i < 3; ++i) {
        MakeImage("Filler" + std::to_string(i), m_Canvas->transform(), {0, 400});
    }
    RectTransform& window = MakeRect("Window", m_Canvas->transform(), {0, 0}, {600, 600});
    CanvasGroup& group = window.gameObject().AddComponent<CanvasGroup>();
    RectTransform& popup = MakeRect("Popup", window, {0, 0}, {400, 400});
    popup.gameObject().AddComponent<Canvas>();
    popup.gameObject().AddComponent<GraphicRaycaster>();
    MakeImage("Ok", popup);
    EXPECT_EQ(HitNames(At(0, 0)), (Log{"Ok", "Background"}));

    // The window's group still decides whether what lies in the popup can be hit.
    group.SetBlocksRaycasts(false);
    // The group sits on the window, above the nested canvas, so the raycast has to look past that
    // canvas to find it.
    EXPECT_EQ(HitNames(At(0, 0)), (Log{"Background"}));
}

TEST_F(Events, CanvasGroupsAndMasksDecideWhatCanBeHit)
{
    RectTransform& window = MakeRect("Window", m_Canvas->transform(), {0, 0}, {200, 200});
    CanvasGroup& group = window.gameObject().AddComponent<CanvasGroup>();
    MakeImage("Panel", window);
    group.SetBlocksRaycasts(false);
    EXPECT_TRUE(HitNames(At(0, 0)).empty());
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(HitNames(At(0, 0)), (Log{"Panel"}));

    // A child sticking out of a mask is hit only inside it.
    RectTransform& viewport = MakeRect("Viewport", m_Canvas->transform(), {0, 300}, {100, 100});
    viewport.gameObject().AddComponent<RectMask2D>();
    MakeImage("Long", viewport, {0, 0}, {100, 400});
    // The viewport covers heights 250 to 350 above the centre and the image 100 to 500. At 320 the
    // point is inside both; at 450 it is on the image but outside the mask.
    EXPECT_EQ(HitNames(At(0, 320)), (Log{"Long"}));
    EXPECT_TRUE(HitNames(At(0, 450)).empty());
}

TEST_F(Events, NonInteractableButtonsBlockClicksAndDoNothing)
{
    RectTransform& back = MakeRect("Back", m_Canvas->transform(), {0, 0}, {600, 600});
    // Back is there to show clicks that fall through: if the disabled button let a tap pass, the
    // image behind it would send a click here and the log would not be empty.
    back.gameObject().AddComponent<ClickOnly>();
    MakeImage("BackImage", back, {0, 0}, {600, 600});
    Image& image = MakeImage("Buy", m_Canvas->transform());
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Add([&clicks] { ++clicks; });

    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    // Covers both taps so far: Back heard neither the one the button took nor the one it ignored.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(image.Tint(), button.Colors().DisabledColor);

    // A canvas group above can make it non-interactable too.
    // The pointer still hovers over it.
    button.SetInteractable(true);
    EXPECT_EQ(image.Tint(), button.Colors().HighlightedColor);
    back.gameObject().AddComponent<CanvasGroup>();
    // The button now lies below the group, so its own interactable flag stays on while the group
    // alone disables it.
    image.transform().SetParent(back, false);
    back.GetComponent<CanvasGroup>()->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.Tint(), button.Colors().DisabledColor);
}

TEST_F(Events, AButtonShowsItsPressedTintWhileHeldOverIt)
{
    Image& image = MakeImage("Ok", m_Canvas->transform());
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Add([&clicks] { ++clicks; });
    Down(At(0, 0));
    EXPECT_EQ(image.Tint(), button.Colors().PressedColor);
    // The pointer is 300 pixels away and off the button but still held down, so the pressed tint
    // goes although the press has not ended.
    MoveTo(At(300, 0));
    EXPECT_EQ(image.Tint(), button.Colors().NormalColor);
    Up(At(300, 0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(Events, TogglesFlipOnClick)
{
    Image& box = MakeImage("Sound", m_Canvas->transform());
    Image& mark = MakeImage("Check", box.transform());
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&mark);
    std::vector<bool> values;
    toggle.OnValueChanged().Add([&values](bool on) { values.push_back(on); });
    // The toggle starts switched on, so the first tap turns it off. The check mark lies over the
    // box and has no handler, so the click climbs to the toggle.
    Tap(At(0, 0));
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(mark.Tint().A, 0.0f);
    Tap(At(0, 0));
    // Each tap reports once, with the new value. The mark is shown and hidden through the alpha of
    // its tint, 1 for on and 0 for off.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_EQ(mark.Tint().A, 1.0f);
}

TEST_F(Events, FingersArePointersOfTheirOwn)
{
    Target("A", m_Canvas->transform(), {-200, 0});
    Target("B", m_Canvas->transform(), {200, 0});
    // The second argument is the finger. The second finger presses and releases B while the first
    // still holds A, and both get their click, so one pointer's release must not disturb the press
    // of another.
    Down(At(-200, 0), 0);
    Down(At(200, 0), 1);
    Up(At(200, 0), 1);
    Up(At(-200, 0), 0);
    EXPECT_EQ(TakeLog(), (Log{"A:down", "B:down", "B:up", "B:click", "A:up", "A:click"}));
}

TEST_F(Events, AFailingHandlerIsLoggedAndTheOthersStillRun)
{
    struct Throws : Component, IPointerClickHandler
    {
        // The exception leaves the handler and has to be caught by the event system, which logs
        // its text as an error and carries on with the other handlers on the object.
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken handler"); }
    };
    Image& image = Target("A", m_Canvas->transform());
    image.gameObject().AddComponent<Throws>();
    LogCapture log;
    Tap(At(0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken handler"));
    EXPECT_EQ(TakeLog(), (Log{"A:down", "A:up", "A:click"}));
}

TEST_F(Events, EveryHandlerOnAnObjectHearsTheEventHoweverMany)
{
    Image& image = MakeImage("A", m_Canvas->transform());
    constexpr int kHandlers = 20;
    for (int i = 0; i < kHandlers; ++i) {
        image.gameObject().AddComponent<ClickOnly>();
    }
    Tap(At(0, 0));
    // The expected log holds twenty equal entries, so a handler that is skipped or called twice
    // changes the count.
    EXPECT_EQ(TakeLog(), Log(kHandlers, "A:click"));
}

TEST_F(Events, EnterAndExitReachEveryObjectOnADeepPath)
{
    // Exits go up from the old object to the nearest common ancestor, enters up from the new one.
    constexpr int kDepth = 40;
    // Builds a chain in which every rectangle is the child of the one before, from L0 under the
    // canvas down to L39, with the leaf inside that.
    Transform* parent = &m_Canvas->transform();
    for (int i = 0; i < kDepth; ++i) {
        parent = &MakeRect("L" + std::to_string(i), *parent);
        parent->gameObject().AddComponent<Hover>();
    }
    MakeImage("Leaf", *parent).gameObject().AddComponent<Hover>();
    MakeImage("Other", m_Canvas->transform(), {300, 0}).gameObject().AddComponent<Hover>();

    // The expected order runs upwards: the leaf, then L39 down to L0, 41 names in all. Enters and
    // exits share it and differ only in the ending that tagged adds.
    Log path{"Leaf"};
    for (int i = kDepth - 1; i >= 0; --i) {
        path.push_back("L" + std::to_string(i));
    }
    auto tagged = [&path](const std::string& what) {
        Log log;
        for (const std::string& name : path) {
            log.push_back(name + ":" + what);
        }
        return log;
    };
    MoveTo(At(0, 0));
    EXPECT_EQ(TakeLog(), tagged("enter"));
    // The old and the new object have only the canvas in common, and it has no Hover, so the whole
    // chain is left before the one enter on Other.
    MoveTo(At(300, 0));
    Log expected = tagged("exit");
    expected.push_back("Other:enter");
    EXPECT_EQ(TakeLog(), expected);
}

TEST_F(Events, AHandlerMayTurnTheEventSystemOffAndOnAgain)
{
    // Screens that block input while they change turn the event system off from a click.
    Image& image = MakeImage("Ok", m_Canvas->transform());
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Add([this, &clicks] {
        ++clicks;
        // Runs inside the click that the same event system is still sending out, so the system
        // must cope with being switched off halfway through.
        m_System->SetEnabled(false);
    });
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // With the system off there is no current one, and the tap reaches nobody: the count stays at
    // 1.
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);

    m_System->SetEnabled(true);
    // The click is counted first and then turns the system off again, so the count reaches 2 and
    // the system ends the test disabled.
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 2);
}

} // namespace

namespace {

TEST(ScriptedTaps, HitTheCentreOfTheNamedWidget)
{
    testing_support::TestRuntime runtime;
    // Input is shared state that this test does not get from the fixture, so it is reset here and
    // again at the end to keep it apart from other tests.
    Input::Reset();
    HeadlessPlatform platform(runtime.Runtime(), HeadlessConfig{60, 1.0, 540, 960});
    GameObject& root = GameObject::Create<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    // Bottom-right corner of the 1080 x 1920 canvas, its pivot at its own corner: the centre is elsewhere.
    auto& rect = dynamic_cast<RectTransform&>(
        GameObject::Create<RectTransform>("loginBtn", root.transform()).transform());
    rect.SetAnchorMin({1, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetPivot({1, 0});
    rect.SetSizeDelta({200, 100});
    rect.gameObject().AddComponent<Image>();
    Button& button = rect.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Add([&clicks] { ++clicks; });

    const auto centre = ScriptPlayer::LocateObject(rect.gameObject());
    ASSERT_TRUE(centre);
    // In canvas units the button covers 880 to 1080 across and 0 to 100 up, with its centre at
    // (980, 50). The 540 x 960 screen is half the canvas's size, which gives (490, 25). Using the
    // pivot instead would give the corner at (540, 0).
    EXPECT_EQ(*centre, glm::vec2(540 - 50, 25));

    // The script names the widget and gives no position, so the click counted below shows that the
    // tap was aimed at the right place on the screen.
    platform.SetScript(InputScript::Parse(R"([{"at": 0.1, "tap": "loginBtn"}])"));
    platform.Run();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(platform.Script()->Failures().empty());
    Input::Reset();
}

} // namespace
