#pragma once
// The device languages as the game sees them: the engine's enumeration, in its declared order. The order
// matters: a text-table column is matched against these names in this order (see TextInfo::GetLanguage),
// so "Chinese" is found before "ChineseSimplified".

#include "engine/storage/system_language.h"

using engine::SystemLanguage;
using engine::SystemLanguageName;
