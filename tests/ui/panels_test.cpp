/*
 * Drives panels through their buttons and checks what closes them, which stored action runs, and
 * whether it runs before the panel hides. PanelTest builds a panel object with child buttons; a
 * test assigns the button fields and only then calls StartPanel, because the buttons are wired
 * when the panel starts. Actions handed to Show, ShowConfirm or ShowNotice append to the shared
 * journal_, which is compared with the expected entries. ConfirmTest does this setup in its
 * constructor, so its tests begin with a started confirm panel.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "ui/notice_panel.h"
#include "ui/panel_confirm.h"

namespace velkor::testing {
namespace {

// A panel with its own close handling, as the settings panel has.
class ClosingPanel : public FrameBase {
 public:
  int ownCloses = 0;

 protected:
  // Counts, then forwards to the base, whose close does the hiding. A raised ownCloses therefore
  // proves that the override was reached and not just the base method.
  void OnButtonClose() override {
    ++ownCloses;
    FrameBase::OnButtonClose();
  }
};

class PanelTest : public UiTest {
 protected:
  // A panel object with the component and the buttons named, started.
  template <class Panel>
  Panel& MakePanel(std::initializer_list<const char*> buttonNames) {
    panelObject_ = &Widget("Panel", {960.0f, 540.0f}, {800.0f, 600.0f});
    float x = 700.0f;
    for (const char* name : buttonNames) {
      // Positions step by 200 while buttons are 150 wide, so neighbours keep a gap of 50 and a
      // click hits only one. Three names land at x 700, 900 and 1100.
      buttons_[name] = &Add<platform::Button>(name, {x, 700.0f}, {150.0f, 80.0f}, panelObject_);
      x += 200.0f;
    }
    return panelObject_->AddComponent<Panel>();
  }

  // Runs one frame so the panel starts. Button fields set after this call would miss the wiring.
  void StartPanel() { Frames(1); }
  bool Shown() const { return panelObject_->activeSelf(); }
  // An unknown name throws std::out_of_range, so a misspelt button fails the test instead of
  // adding a null entry.
  platform::Button& ButtonNamed(const std::string& name) { return *buttons_.at(name); }

  platform::GameObject* panelObject_ = nullptr;
  std::map<std::string, platform::Button*> buttons_;
  std::vector<std::string> journal_;
};

TEST_F(PanelTest, HidingTwiceRunsTheStoredHideActionTwice) {
  auto& panel = MakePanel<FrameBase>({});
  panel.Show([this] { journal_.push_back("hide"); });
  panel.Hide();
  panel.Hide();
  EXPECT_EQ(journal_, (std::vector<std::string>{"hide", "hide"}));
  EXPECT_FALSE(Shown());
  panel.Show(nullptr);
  EXPECT_TRUE(Shown());
  panel.Hide();
  EXPECT_EQ(journal_.size(), 2u) << "Show replaced the action with none";
}

TEST_F(PanelTest, CloseButtonIsWiredOnceToThePanelsOwnCloseAndDropsEarlierRunTimeListeners) {
  auto& panel = MakePanel<ClosingPanel>({"Close"});
  auto& close = ButtonNamed("Close");
  auto& log = close.gameObject().AddComponent<MessageLog>();
  // The authored binding and the run-time listener go on before the start, so the test can tell
  // them apart: Ping must survive the wiring and the stale listener must not.
  close.onClick.bindings.push_back({&close.gameObject(), "Ping", {}});
  int stale = 0;
  close.onClick.AddListener([&stale] { ++stale; });
  panel.btnClose = &close;
  StartPanel();

  panel.Show([this] { journal_.push_back("hide"); });
  Click({700.0f, 700.0f});

  EXPECT_EQ(panel.ownCloses, 1);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(log.received, (std::vector<std::string>{"Ping"})) << "authored bindings stay";
  EXPECT_EQ(journal_, (std::vector<std::string>{"hide"}));
  EXPECT_FALSE(Shown());
  // The Ping binding is still present here, so a count of 1 covers run-time listeners alone: the
  // panel's own close, added once.
  EXPECT_EQ(close.onClick.listenerCount(), 1);
}

TEST_F(PanelTest, PanelWithoutCloseButtonStartsWithoutWiring) {
  auto& panel = MakePanel<FrameBase>({});
  StartPanel();
  panel.Show(nullptr);
  EXPECT_TRUE(Shown());
}

class ConfirmTest : public PanelTest {
 protected:
  // The PanelTest base is complete before this initialiser runs, so MakePanel can already fill
  // panelObject_ and buttons_.
  ConfirmTest() : confirm_(MakePanel<PanelConfirm>({"Close", "Yes", "No"})) {
    confirm_.btnClose = &ButtonNamed("Close");
    confirm_.btnYes = &ButtonNamed("Yes");
    confirm_.btnNo = &ButtonNamed("No");
    StartPanel();
  }

  Action Note(std::string entry) {
    // Shown() is evaluated when the action runs, not when Note is called. An action run before
    // hiding records "yes while shown"; one run after it would record just "yes".
    return [this, entry = std::move(entry)] { journal_.push_back(entry + (Shown() ? " while shown" : "")); };
  }

  PanelConfirm& confirm_;
};

TEST_F(ConfirmTest, AnswersRunTheirOwnActionBeforeHiding) {
  struct Case {
    const char* button;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"Yes", {"yes while shown"}},
      {"No", {"no while shown"}},
      {"Close", {}},
  };
  for (const Case& c : cases) {
    journal_.clear();
    // Stores a hide action that ShowConfirm has to displace. If it survived, "stale hide" would
    // turn up in the journal of each case, including Close, which expects none.
    confirm_.Show(Note("stale hide"));
    confirm_.ShowConfirm(Note("yes"), Note("no"));
    ButtonNamed(c.button).Submit();
    EXPECT_EQ(journal_, c.journal) << c.button;
    EXPECT_FALSE(Shown()) << c.button;
  }
}

TEST_F(ConfirmTest, BindingsReachTheConfirmsOwnMethodsAndThePanelBases) {
  struct Case {
    const char* method;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"OnButtonYes", {"yes while shown"}},
      {"OnButtonNo", {"no while shown"}},
      {"OnButtonClose", {}},
      {"Hide", {}},
  };
  platform::Button& bound = *panelObject_->FindChild("Close")->GetComponent<platform::Button>();
  for (const Case& c : cases) {
    journal_.clear();
    confirm_.ShowConfirm(Note("yes"), Note("no"));
    // Clears the listeners wired at start, so the binding assigned next is the only route from the
    // button to the panel.
    bound.onClick.RemoveAllListeners();
    bound.onClick.bindings = {{panelObject_, c.method, {}}};
    bound.Submit();
    EXPECT_EQ(journal_, c.journal) << c.method;
    EXPECT_FALSE(Shown()) << c.method;
  }
}

TEST_F(PanelTest, ABindingToTheInheritedCloseRunsTheDerivedPanelsOwn) {
  auto& panel = MakePanel<ClosingPanel>({"Close"});
  // btnClose stays unset, so the close is reached through this binding by method name, and
  // ownCloses shows that the name resolves to the override.
  ButtonNamed("Close").onClick.bindings.push_back({panelObject_, "OnButtonClose", {}});
  panel.Show(nullptr);
  ButtonNamed("Close").Submit();
  EXPECT_EQ(panel.ownCloses, 1);
  EXPECT_FALSE(Shown());
}

TEST_F(ConfirmTest, AbsentActionsLeaveButtonsThatOnlyHide) {
  for (const char* button : {"Yes", "No"}) {
    confirm_.ShowConfirm(nullptr, nullptr);
    ButtonNamed(button).Submit();
    EXPECT_FALSE(Shown()) << button;
  }
}

TEST_F(ConfirmTest, YesButtonDropsEarlierRunTimeListenersAndNoButtonKeepsThem) {
  // The first confirm panel started in the fixture's constructor. The extra listeners are added
  // after that and before this second one starts, so only the second start can drop them.
  PanelConfirm& second = panelObject_->AddComponent<PanelConfirm>();
  int yesExtra = 0;
  int noExtra = 0;
  ButtonNamed("Yes").onClick.AddListener([&yesExtra] { ++yesExtra; });
  ButtonNamed("No").onClick.AddListener([&noExtra] { ++noExtra; });
  second.btnYes = &ButtonNamed("Yes");
  second.btnNo = &ButtonNamed("No");
  StartPanel();
  ButtonNamed("Yes").Submit();
  // Yes hides the panel, so it is shown again before No is pressed.
  confirm_.ShowConfirm(nullptr, nullptr);
  ButtonNamed("No").Submit();
  EXPECT_EQ(yesExtra, 0);
  EXPECT_EQ(noExtra, 1);
}

TEST_F(PanelTest, NoticeShowsTheMessageAndStoresTheHideAction) {
  auto& notice = MakePanel<NoticePanel>({"Close"});
  auto& label = Widget("Message", {960.0f, 500.0f}, {600.0f, 100.0f}, panelObject_).AddComponent<platform::Text>();
  notice.noticeTx = &label;
  notice.btnClose = &ButtonNamed("Close");
  StartPanel();
  // Hidden first, so that the later Shown() check proves ShowNotice itself brings the panel up. No
  // action is stored yet, which keeps this call out of the journal.
  notice.Hide();
  notice.ShowNotice("Not enough coins", [this] { journal_.push_back("hide"); });
  EXPECT_EQ(label.text, "Not enough coins");
  EXPECT_TRUE(Shown());
  ButtonNamed("Close").Submit();
  EXPECT_EQ(journal_, (std::vector<std::string>{"hide"}));
}

}  // namespace
}  // namespace velkor::testing
