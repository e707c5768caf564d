/*
 * Builds the row of firework cards from the start message and keeps it in step with the game
 * afterwards. Creation finds the child widgets, hides what is not available yet and subscribes;
 * the first show that carries a start message then clones the cards and sets money, level and
 * boosters. From there card clicks go out as GameResponse events, and results come back as
 * DataResponse events that find their card by firework name. The handlers share the card list, the
 * last known money and the guide flags, and the subscriptions are dropped when the window is
 * destroyed.
 */
#include "game/ui/panel_game.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "framework/log/debuger.h"
#include "framework/window/ui_manager.h"
#include "game/data/manager/data_mgr.h"
#include "game/fireworks/shooter_manager.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_helper.h"
#include "game/flow/game_response.h"
#include "game/sdk/ad_manager.h"
#include "game/ui/game_util.h"
#include "game/ui/game_windows.h"
#include "game/ui/mail_button.h"
#include "game/ui/mail_panel_hooks.h"
#include "game/ui/message_tips.h"
#include "game/ui/scroll_view_contorller.h"

namespace {

// Takes the component rather than its object, so callers can pass the result of Handle::Get()
// directly; a null one is skipped.
void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject()->SetActive(active);
    }
}

// Depth-first search in child order: a child is tested before its own subtree and the first match
// wins, so of two objects with the same name the one met earlier is returned. The root itself is
// not tested, and no match gives null.
engine::GameObject* FindDeep(engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.children()) {
        if (child->name() == name) {
            return child;
        }
        if (engine::GameObject* found = FindDeep(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void Panel_Game::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Game::OnInit() {
    engine::GameObject* go = gameObject();
    m_GameScoreBar = go->GetComponentInChildren<GameScoreBar>(true);
    m_LevelBar = go->GetComponentInChildren<LevelBar>(true);
    m_BtnMail = FindDeep(*go, "btn_mail");
    m_ShootCtrlStatusBar = go->GetComponentInChildren<ShootCtrlStatusBar>(true);
    if (ShootCtrlStatusBar* bar = m_ShootCtrlStatusBar.Get()) {
        bar->onBegin = [this] { OnShootCtrlBegin(); };
        bar->onEnd = [this] { OnShootCtrlEnd(); };
    }
    m_TweenPlayer = go->GetComponent<TweenPlayer>();

    const std::vector<BoosterItem*> boosters = go->GetComponentsInChildren<BoosterItem>(true);
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        BoosterItem* booster = boosters[i];
        // The id is the position in the search result, so moving boosters around in the layout
        // changes which id each one gets.
        booster->id = static_cast<int>(i);
        booster->onBoosterClick = [this](BoosterItem* item) { OnBoosterClick(item); };
        booster->gameObject()->SetActive(false);
        m_BoosterItemList.emplace_back(booster);
    }

    m_CollectionItem = go->GetComponentInChildren<CollectionItem>(true);
    if (CollectionItem* collection = m_CollectionItem.Get()) {
        collection->onItemClick = [](CollectionItem*) {
            if (UIManager* manager = UIManager::Instance()) {
                manager->ShowWindow<Panel_MailCollection>();
            }
        };
    }

    // Static labels hold their text key in the layout: "txt_..." labels, and the no-banner line.
    for (engine::Text* label : go->GetComponentsInChildren<engine::Text>(true)) {
        // The prefix alone decides. A label that carries live text must not use it, or its content
        // would be taken for a text key here.
        if (label->gameObject()->name().starts_with("txt_")) {
            GameUtil::Localize(label);
        }
    }
    GameUtil::Localize(lb_NoBanner.Get());

    // The template itself stays hidden; FillData clones it and switches each copy on.
    SetActive(PF_Item.Get(), false);
    if (engine::GameObject* mail = m_BtnMail.Get()) {
        mail->SetActive(false);
    }
    SetActive(lb_CurrentSelectedFirework.Get(), false);
    SetActive(m_CollectionItem.Get(), false);

    Subscribe();

    // What the letter and mail windows ask of this panel.
    MailPanelHooks& hooks = MailPanelHooks::Get();
    // The entry is read through its handle at each call, so the mail windows get null when there
    // is none instead of a pointer kept from creation time.
    hooks.collectionItem = [this]() -> engine::RectTransform* {
        CollectionItem* entry = m_CollectionItem.Get();
        return entry != nullptr ? entry->rectTransform() : nullptr;
    };
    hooks.enableCollectItem = [this] { EnableCollectItem(); };
    hooks.enableNewFirework = [this](const std::string& name) { EnableNewFirework(name); };
}

// Every handler captures this panel, so each one has to be released in OnDestroyWindow. A new
// event subscription only needs to go into m_Subscriptions to be covered there; a new ad listener
// needs its own id and its own removal call.
void Panel_Game::Subscribe() {
    m_Subscriptions.push_back(DataResponse::onStartGame.Subscribe([this] { OnStartGame(); }));
    m_Subscriptions.push_back(
        DataResponse::onLvUpComplete.Subscribe([this](const InformFire& msg) { OnLvUpComplete(msg); }));
    m_Subscriptions.push_back(
        DataResponse::onLockComplete.Subscribe([this](const UnLockMsg& msg) { OnLockComplete(msg); }));
    m_Subscriptions.push_back(
        DataResponse::onAllValueChange.Subscribe([this](const All& msg) { OnAllValueChange(msg); }));
    // The message is ignored; that the event was raised is all the handler needs.
    m_Subscriptions.push_back(
        DataResponse::onUnLockSpeed.Subscribe([this](const UnLockSpeedMsg*) { OnUnLockSpeed(); }));
    m_Subscriptions.push_back(
        DataResponse::onSpeedState.Subscribe([this](const SpeedStateMsg& msg) { OnSpeedState(msg); }));
    m_Subscriptions.push_back(DataResponse::onSpeed.Subscribe([this](const SpeedMsg& msg) { OnSpeed(msg); }));
    m_Subscriptions.push_back(
        DataResponse::onClickLvUp.Subscribe([this](const LvUpMsg& msg) { OnClickLvUp(msg); }));
    m_Subscriptions.push_back(GameResponse::Firework::onFireworkExplode.Subscribe(
        [this](engine::Object*, const FireworkExplodeArgs* args) { OnFireworkExplode(args); }));
    m_InterstitialListener = AdManager::AddInterstitialADChangedListener(
        AppConst::AdInterstitialBoostKey, [this](bool available) { OnInterstitialState(available); });
    m_VideoListener = AdManager::AddVideoStateChangedListener(
        AppConst::AdRewardVideoKey, [this](bool available) { OnVideoState(available); });
}

void Panel_Game::OnDestroyWindow() {
    // The hooks capture this panel, so the whole set is emptied; a mail window calling one later
    // would otherwise reach a destroyed object.
    MailPanelHooks::Get() = {};
    for (engine::Subscription& subscription : m_Subscriptions) {
        subscription.Unsubscribe();
    }
    m_Subscriptions.clear();
    AdManager::RemoveInterstitialADChangedListener(AppConst::AdInterstitialBoostKey, m_InterstitialListener);
    AdManager::RemoveVideoStateChangedListener(AppConst::AdRewardVideoKey, m_VideoListener);
    m_InterstitialListener = 0;
    m_VideoListener = 0;
}

void Panel_Game::OnBeforeShow(const UIWindowData& showData) {
    if (showData != nullptr && !m_HasFillData) {
        // If the data holds no GameStartMsg, m_HasFillData stays false and a later show can still
        // fill the row.
        if (const GameStartMsg* msg = showData->DataAs<GameStartMsg>()) {
            FillData(*msg);
        }
    }
    // Must follow FillData, which puts the boosters to Normal; in the other order it would
    // overwrite the ad readiness set here.
    CheckAdStatesNow();
    SetActive(lb_NoBanner.Get(), !AdManager::CanShowBannerAD());
}

void Panel_Game::FillData(const GameStartMsg& msg) {
    // These two are stored first because they are the fallback of RoleLv() and AllGold(), and
    // RoleLv() is already called further down.
    m_StartRoleLv = msg.PlayerLv;
    m_LastAllValue = msg.AllValue;
    FireworkItem* itemTemplate = PF_Item.Get();
    engine::Transform* holder = itemHolder.Get();
    if (itemTemplate != nullptr && holder != nullptr) {
        // The cards go before the boosters and the collection entry, so the row reads fireworks first.
        int insertAt = -1;
        // Looks for the first booster or collection entry in the row. If there is none, insertAt
        // stays -1 and the copies remain where Instantiate put them.
        for (std::size_t i = 0; i < holder->childCount(); ++i) {
            engine::GameObject* child = holder->GetChild(i)->gameObject();
            if (child->GetComponent<BoosterItem>() != nullptr ||
                child->GetComponent<CollectionItem>() != nullptr) {
                insertAt = static_cast<int>(i);
                break;
            }
        }
        for (std::size_t i = 0; i < msg.AllFireworks.size(); ++i) {
            engine::GameObject* copy = gameObject()->scene().Instantiate(*itemTemplate->gameObject(), holder);
            FireworkItem* item = copy != nullptr ? copy->GetComponent<FireworkItem>() : nullptr;
            if (item == nullptr) {
                continue;
            }
            if (insertAt >= 0) {
                // Advancing the index with each card keeps the order of the message: with the
                // first booster at index 2, three cards take 2, 3 and 4 and the booster ends up at
                // 5.
                copy->transform()->SetSiblingIndex(insertAt++);
            }
            copy->SetActive(true);
            item->onClickLevelUp = [this](FireworkItem* clicked) { OnItemLevelUpClick(clicked); };
            item->onUnlockClick = [this](FireworkItem* clicked) { OnItemUnlockClick(clicked); };
            item->onFocusClick = [this](FireworkItem* clicked) { OnItemFocusClick(clicked); };
            m_ItemList.emplace_back(item);
        }
    } else {
        Debuger::LogWarning("Panel_Game : the layout has no item template or row");
    }

    const int roleLv = RoleLv();
    // Exactly one card is the teaser: the first firework not obtained right after an obtained one.
    std::size_t teaser = msg.AllFireworks.size();
    // Starts at 1 because the teaser needs an obtained firework before it. With IsGet true, true,
    // false, false the teaser is index 2; if all or none are obtained, it stays at the list size
    // and matches no card.
    for (std::size_t i = 1; i < msg.AllFireworks.size(); ++i) {
        if (!msg.AllFireworks[i].IsGet && msg.AllFireworks[i - 1].IsGet) {
            teaser = i;
            break;
        }
    }
    for (std::size_t i = 0; i < m_ItemList.size() && i < msg.AllFireworks.size(); ++i) {
        const FireworkMsg& firework = msg.AllFireworks[i];
        // Level data comes in a separate list that is matched by name, not by position. A firework
        // without an entry there gets a null info.
        const auto info = std::find_if(msg.FireList.begin(), msg.FireList.end(), [&](const InformFire& fire) {
            return fire.FireName == firework.FireworkName;
        });
        FireworkItem* item = m_ItemList[i].Get();
        item->Set(firework, info != msg.FireList.end() ? &*info : nullptr, roleLv, msg.AllValue);
        item->SetIsGet(firework.IsGet, i == teaser);
    }

    for (const auto& handle : m_BoosterItemList) {
        if (BoosterItem* booster = handle.Get()) {
            booster->ResetData();
            booster->SetState(BoosterItem::State::Normal);
            booster->gameObject()->SetActive(msg.IsOpenSpeedUp);
        }
    }

    if (CollectionItem* collection = m_CollectionItem.Get();
        collection != nullptr && GameHelper::IsGetPostcard()) {
        // The cards were inserted ahead of the boosters, so moving the entry to the end completes
        // the order cards, boosters, collection.
        collection->transform()->SetAsLastSibling();
        collection->gameObject()->SetActive(true);
    }

    // The row is laid out only now, when order and visibility of all its items are settled. Later
    // changes use DoLayoutTweenFade instead.
    if (ItemLayoutProcessor* row = layout.Get()) {
        row->DoLayout();
    }
    if (GameScoreBar* score = m_GameScoreBar.Get()) {
        score->SetScore(msg.AllValue);
    }
    if (LevelBar* level = m_LevelBar.Get()) {
        level->SetLevel(msg.PlayerLv, msg.IsPlayerMax);
        level->SetExpProgress(msg.ExpRate, false);
    }
    RefreshItemButtons(msg.AllValue);
    // Stops later shows from cloning the cards a second time.
    m_HasFillData = true;
}

// The money is passed in rather than read here, so an event handler can use the amount it has just
// received. The role level is read once for the whole row.
void Panel_Game::RefreshItemButtons(const std::string& allValue) {
    const int roleLv = RoleLv();
    for (const auto& handle : m_ItemList) {
        if (FireworkItem* item = handle.Get()) {
            item->RefreshButtonState(roleLv, allValue);
        }
    }
}

// Prefers the archive. Without a data manager or an archive it gives the level from the start
// message, or 1 if none has arrived yet.
int Panel_Game::RoleLv() const {
    DataMgr* data = DataMgr::InstanceNotAutoCreate();
    return data != nullptr && data->GetArchive() != nullptr ? data->GetRoleLv() : m_StartRoleLv;
}

// Same fallback rule as RoleLv(), except that OnAllValueChange refreshes the stored amount, so it
// can be newer than the start message.
std::string Panel_Game::AllGold() const {
    DataMgr* data = DataMgr::InstanceNotAutoCreate();
    return data != nullptr && data->GetArchive() != nullptr ? data->GetAllGold() : m_LastAllValue;
}

// Linear scan that skips cards whose handle is empty. Callers must expect null, which the event
// handlers treat as nothing to do.
FireworkItem* Panel_Game::FindItem(std::string_view nameID) const {
    for (const auto& handle : m_ItemList) {
        if (FireworkItem* item = handle.Get(); item != nullptr && item->nameID() == nameID) {
            return item;
        }
    }
    return nullptr;
}

void Panel_Game::OnClickButton(engine::GameObject* button) {
    if (button == nullptr) {
        return;
    }
    // Dispatch is by object name and an unknown name falls through silently, so a button renamed
    // in the layout has to be renamed here too.
    const std::string& name = button->name();
    UIManager* manager = UIManager::Instance();
    if (name == "btn_mail") {
        if (manager != nullptr) {
            manager->ShowWindow<Panel_Mail>();
        }
    } else if (name == "btn_setting") {
        if (manager != nullptr) {
            manager->ShowWindow<Panel_Setting>();
        }
    } else if (name == "btn_levelup_role") {
        if (GameResponse::UI::onRoleLevelUpClick.HasSubscribers()) {
            GameResponse::UI::onRoleLevelUpClick.Raise(this, nullptr);
        }
    }
}

void Panel_Game::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    // onComplete is moved into the closure because the tween may finish long after this call has
    // returned.
    auto done = [this, onComplete = std::move(onComplete)] {
        if (onComplete) {
            // The entry is reported as finished before the guide opens another window on top of
            // it.
            onComplete();
        }
        // The guide's focus must sit on the card where it rests, not where the sliding row passes.
        if (m_StartGuideAfterEntry) {
            // Cleared before the guide starts, so that a later entry animation does not start it
            // again.
            m_StartGuideAfterEntry = false;
            StartFirstUnlockGuide();
        }
    };
    if (TweenPlayer* player = m_TweenPlayer.Get()) {
        player->PlayTween(std::move(done));
    } else {
        // Without a tween player the entry is over at once, and a waiting guide starts within this
        // call.
        done();
    }
}

void Panel_Game::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    if (TweenPlayer* player = m_TweenPlayer.Get()) {
        player->PlayTweenBackwards(std::move(onComplete));
    } else if (onComplete) {
        // With nothing to play, the completion still has to run, or the caller would never learn
        // that the exit is over.
        onComplete();
    }
}

// ---- Items ----

void Panel_Game::OnItemLevelUpClick(FireworkItem* item) {
    // Only announces the request. The card itself changes when OnLvUpComplete receives a
    // successful result.
    if (item == nullptr || !GameResponse::UI::onLevelUpClick.HasSubscribers()) {
        return;
    }
    // The arguments live on the stack and are passed by pointer, so a subscriber must copy what it
    // wants to keep beyond Raise.
    LevelUpClickArgs args;
    args.nameID = item->nameID();
    args.cost = item->LvCost();
    GameResponse::UI::onLevelUpClick.Raise(this, &args);
}

// Sends the name without a cost. The card stays locked until OnLockComplete reports success, so a
// refused request needs no undoing here.
void Panel_Game::OnItemUnlockClick(FireworkItem* item) {
    if (item == nullptr || !GameResponse::UI::onFireworkUnlockClick.HasSubscribers()) {
        return;
    }
    FireworkUnlockClickArgs args;
    args.nameID = item->nameID();
    GameResponse::UI::onFireworkUnlockClick.Raise(this, &args);
}

void Panel_Game::OnItemFocusClick(FireworkItem* item) {
    if (item == nullptr) {
        return;
    }
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    // The click is a toggle that leaves at most one card focused: a focused card is released here,
    // while any other click runs the loop below, which clears the rest and focuses the clicked
    // one.
    if (item->IsFocus()) {
        item->SetFocus(false);
        if (shooters != nullptr) {
            shooters->ResetFocus();
        }
        ShowFocusLabel(false);
        return;
    }
    for (const auto& handle : m_ItemList) {
        FireworkItem* other = handle.Get();
        if (other == nullptr) {
            continue;
        }
        if (other != item) {
            other->SetFocus(false);
            continue;
        }
        other->SetFocus(true);
        if (shooters != nullptr) {
            shooters->SetFocus(other->nameID());
        }
        if (engine::Text* label = lb_CurrentSelectedFirework.Get()) {
            const std::string text = GameUtil::GetText("Only view on");
            // With no text for the key, the label keeps its former content instead of being
            // blanked.
            if (!text.empty()) {
                // The firework's nameID serves as a text key here, so the label shows the
                // translated name.
                label->SetText(GameUtil::FormatText(text, {GameUtil::GetText(other->nameID())}));
            }
        }
        // A card can be focused while the shoot bar is in use. The label then stays hidden until
        // OnShootCtrlEnd shows it.
        ShowFocusLabel(!m_IsShootCtrlStatusBarBegin);
    }
}

void Panel_Game::ShowFocusLabel(bool show) {
    SetActive(lb_CurrentSelectedFirework.Get(), show);
}

// Using the shoot bar drops any card focus. The shooter manager is reset only if a card really was
// focused, so otherwise its state is left alone.
void Panel_Game::OnShootCtrlBegin() {
    m_IsShootCtrlStatusBarBegin = true;
    ShowFocusLabel(false);
    bool anyFocused = false;
    for (const auto& handle : m_ItemList) {
        if (FireworkItem* item = handle.Get(); item != nullptr && item->IsFocus()) {
            item->SetFocus(false);
            anyFocused = true;
        }
    }
    if (anyFocused) {
        if (ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate()) {
            shooters->ResetFocus();
        }
    }
}

void Panel_Game::OnShootCtrlEnd() {
    m_IsShootCtrlStatusBarBegin = false;
    // OnShootCtrlBegin cleared every focus, so a card focused now was picked while the bar was in
    // use, and its label was held back until this point.
    const bool anyFocused = std::any_of(m_ItemList.begin(), m_ItemList.end(), [](const auto& handle) {
        return handle.Get() != nullptr && handle.Get()->IsFocus();
    });
    if (anyFocused) {
        ShowFocusLabel(true);
    }
}

// ---- First-unlock guide ----

void Panel_Game::OnStartGame() {
    FireworkItem* first = m_ItemList.empty() ? nullptr : m_ItemList.front().Get();
    if (first == nullptr || !first->IsLock()) {
        return;
    }
    // While the entry tween runs only the flag is set; the completion in EnterAnimation then
    // starts the guide.
    if (m_TweenPlayer.Get() != nullptr && m_TweenPlayer.Get()->IsPlaying()) {
        m_StartGuideAfterEntry = true;
        return;
    }
    StartFirstUnlockGuide();
}

void Panel_Game::StartFirstUnlockGuide() {
    FireworkItem* first = m_ItemList.empty() ? nullptr : m_ItemList.front().Get();
    UIManager* manager = UIManager::Instance();
    // The lock is tested again because a deferred start can come well after OnStartGame, and the
    // card may have been unlocked in between.
    if (first == nullptr || !first->IsLock() || manager == nullptr) {
        return;
    }
    Panel_Guide* guide = manager->ShowWindow<Panel_Guide>();
    if (guide == nullptr) {
        return;  // without its template the player unlocks the card from the row as it is
    }
    // Scrolling stops only once the guide window exists. Doing it earlier would leave the row
    // stuck when ShowWindow gives null.
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetEnabled(false);
    }
    m_IsGuideShow = true;
    // Kept by name so that OnLockComplete can tell this unlock from that of another firework.
    m_GuideFirework = first->nameID();
    guide->ShowFocusMask(first->rectTransform(), nullptr);
}

void Panel_Game::EndFirstUnlockGuide() {
    // The flags and scrolling are restored before the guide window is looked up, so the row
    // becomes usable again even if that window is already gone.
    m_IsGuideShow = false;
    m_GuideFirework.clear();
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetEnabled(true);
    }
    UIManager* manager = UIManager::InstanceNotAutoCreate();
    Panel_Guide* guide = manager != nullptr ? manager->GetWindow<Panel_Guide>(false, false) : nullptr;
    if (guide == nullptr) {
        return;
    }
    guide->HideFocusMask();
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    // With a player shooter the same window stays open and moves on to the shooting guide;
    // otherwise it has done its work and is hidden.
    if (shooters != nullptr && shooters->HasPlayerShooter()) {
        guide->ShowPlayerShootGuide();
    } else {
        manager->HideWindow<Panel_Guide>();
    }
}

// ---- Data events ----

void Panel_Game::OnLvUpComplete(const InformFire& msg) {
    if (!msg.IsSuc) {
        return;
    }
    if (FireworkItem* item = FindItem(msg.FireName)) {
        // The fourth argument is true only when the ratio is exactly 0: a ratio of 0.4 passes
        // false, 0 passes true.
        item->SetLv(msg.Lv, msg.ratio, true, msg.ratio == 0.0f, msg.IsMax);
        item->SetLevelUpCost(msg.Cost, msg.IsMax);
        item->SetEarning(msg.EarningsSingle);
    }
}

void Panel_Game::OnLockComplete(const UnLockMsg& msg) {
    if (!msg.IsSuc) {
        return;
    }
    FireworkItem* item = FindItem(msg.FireName);
    if (item == nullptr) {
        return;
    }
    item->SetLock(false, RoleLv(), AllGold());
    item->SetLevelUpCost(msg.Cost, false);
    if (ItemLayoutProcessor* row = layout.Get()) {
        row->DoLayoutTweenFade();
    }
    // Unlocking a different firework while the guide is up leaves the guide in place.
    if (m_IsGuideShow && msg.FireName == m_GuideFirework) {
        EndFirstUnlockGuide();
    }
}

void Panel_Game::OnAllValueChange(const All& msg) {
    // Kept for AllGold() when no archive can be read. The cards and the score bar below both use
    // the amount from the message, so they agree with each other.
    m_LastAllValue = msg.AllValue;
    RefreshItemButtons(msg.AllValue);
    if (GameScoreBar* score = m_GameScoreBar.Get()) {
        score->SetScore(msg.AllValue);
    }
}

void Panel_Game::OnClickLvUp(const LvUpMsg& msg) {
    if (!msg.IsSuc) {
        return;
    }
    const std::string gold = AllGold();
    for (const auto& handle : m_ItemList) {
        // Only cards that are obtained but still locked are refreshed, with msg.Lv in the place
        // where EnableNewFirework passes the role level.
        if (FireworkItem* item = handle.Get(); item != nullptr && item->IsGet() && item->IsLock()) {
            item->RefreshUnlockState(msg.Lv, gold);
        }
    }
}

void Panel_Game::OnFireworkExplode(const FireworkExplodeArgs* args) {
    if (args == nullptr) {
        return;
    }
    if (FireworkItem* item = FindItem(args->nameID)) {
        item->PlayFireworkExplosionEff();
    }
}

// ---- For other windows ----

void Panel_Game::EnableNewFirework(const std::string& fireName) {
    // Searches by iterator instead of calling FindItem because the card after the match is needed
    // too.
    const auto it = std::find_if(m_ItemList.begin(), m_ItemList.end(), [&](const auto& handle) {
        return handle.Get() != nullptr && handle.Get()->nameID() == fireName;
    });
    if (it == m_ItemList.end()) {
        return;
    }
    const int roleLv = RoleLv();
    const std::string gold = AllGold();
    FireworkItem* item = it->Get();
    // The two flags are obtained and teaser, as in FillData. If the card at index 2 is granted, it
    // gets true, false and the card at index 3 gets false, true.
    item->SetIsGet(true, false);
    item->RefreshUnlockState(roleLv, gold);
    // Made invisible before the new layout, so that the card does not show at full strength ahead
    // of the fade.
    item->SetAlpha(0.0f);
    // The last card has no successor, so granting it leaves the row without a new teaser.
    if (std::next(it) != m_ItemList.end()) {
        if (FireworkItem* next = std::next(it)->Get()) {
            next->SetIsGet(false, true);
            next->RefreshUnlockState(roleLv, gold);
            next->SetAlpha(0.0f);
        }
    }
    if (ItemLayoutProcessor* row = layout.Get()) {
        row->DoLayoutTweenFade();
    }
    // Does nothing while the collection entry is hidden.
    ScrollToCollectionItem();
}

void Panel_Game::EnableCollectItem() {
    CollectionItem* collection = m_CollectionItem.Get();
    // For a further postcard the entry is already active, so moving and fading it is skipped and
    // only the scrolling below happens.
    if (collection != nullptr && !collection->gameObject()->activeSelf()) {
        collection->transform()->SetAsLastSibling();
        collection->gameObject()->SetActive(true);
        collection->SetAlpha(0.0f);
        if (ItemLayoutProcessor* row = layout.Get()) {
            row->DoLayoutTweenFade();
        }
    }
    ScrollToCollectionItem();
}

void Panel_Game::ScrollToCollectionItem() {
    CollectionItem* collection = m_CollectionItem.Get();
    // The parents must be active as well, so nothing scrolls while the panel itself is inactive.
    if (collection == nullptr || !collection->gameObject()->activeInHierarchy()) {
        return;
    }
    float position = 0.0f;
    engine::ScrollRect* scroll = scrollRect.Get();
    // The helper writes position, which is used only when it returns true; otherwise the row stays
    // where it is.
    if (ScrollViewContorller::CalcHorizontalNormalizedPositionToShowTarget(
            scroll, collection->rectTransform(), position)) {
        scroll->SetHorizontalNormalizedPosition(position);
    }
}

void Panel_Game::SetMailButtonShow(bool show) {
    engine::GameObject* mail = m_BtnMail.Get();
    if (mail == nullptr) {
        return;
    }
    // The layout's button slides in and out; a plain object just appears and goes.
    if (auto* sliding = mail->GetComponent<MailButton>()) {
        show ? sliding->Show() : sliding->Hide();
    } else {
        mail->SetActive(show);
    }
}

// The key is translated here, so callers pass a text key and not a finished sentence.
void Panel_Game::ShowTip(std::string_view key) {
    MessageTips::Show(GameUtil::GetText(key), kTipDuration, kTipFade, kTipFade);
}
