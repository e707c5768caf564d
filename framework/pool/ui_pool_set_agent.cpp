/*
 * Creates the pool set on first use, from Awake or poolSet(), whichever comes first; if poolSet()
 * is first, target's pool is not prepared.
 */
#include "framework/pool/ui_pool_set_agent.h"

#include "engine/core/reference_visitor.h"

UIPoolSet& UIPoolSetAgent::poolSet() {
    CheckInit(false);
    return *m_PoolSet;
}

void UIPoolSetAgent::CheckInit(bool preload) {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_PoolSet = std::make_unique<UIPoolSet>(transform());
    if (preload && target.Get() != nullptr) {
        m_PoolSet->PreInitPool(PoolTemplate(target.Get()));
    }
}
