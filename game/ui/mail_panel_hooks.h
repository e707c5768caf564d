#pragma once
// MailPanelHooks: what the letter and mail windows ask of the main game panel (Panel_Game), which
// installs the hooks when it is initialised and clears them when it is destroyed.
//
//   MailPanelHooks& hooks = MailPanelHooks::Get();
//   hooks.collectionItem = [this] { return m_CollectionItem ? m_CollectionItem->rectTransform() : nullptr; };
//   hooks.enableCollectItem = [this] { EnableCollectItem(); };
//   hooks.enableNewFirework = [this](const std::string& name) { EnableNewFirework(name); };
//
// Contracts:
// - collectionItem: the rectangle of the panel's collection entry (active or not), or null when the
//   panel has none. The letter windows fly a collected card into it while Panel_Game is shown and the
//   entry is active.
// - enableCollectItem: a postcard was drawn; the panel makes its collection entry visible.
// - enableNewFirework: a special letter granted this firework; the panel reveals its item.
// - An unset hook does nothing (a letter still pays and the next wave still comes).
// - Main thread only.

#include <functional>
#include <string>

namespace engine {
class RectTransform;
}

struct MailPanelHooks {
    std::function<engine::RectTransform*()> collectionItem;
    std::function<void()> enableCollectItem;
    std::function<void(const std::string&)> enableNewFirework;

    static MailPanelHooks& Get();
};
