#pragma once
// The key vocabulary of the analytics events: one enumeration per event, and the key text of each
// value, which is the value's name character for character ("celc_check" included, as the analytics
// service already knows it).
//
//   params.Add(SDKSelc::celc_check, 3);   // "celc_check":3
//
// KeyName of a value outside its enumeration (only a cast can make one) is the empty text.

#include <string_view>

enum class SDKSessionType { sV = 0, sH = 1, net = 2, idfa = 3, mac = 4, lan = 5, scH = 6, scW = 7 };
enum class SDKEnterType { co_type = 0, ad_ready = 1, from = 2, off_time_once = 3 };
enum class SDKAdBoostType { b_type = 0, activity = 1, on_time = 2 };
enum class SDKLevelUpType { fld = 0, level = 1, gold = 2, on_time = 3, off_time = 4 };
enum class SDKRoleLvUp { role_level = 0, gold = 1, on_time = 2, off_time = 3, off_time_once = 4 };
enum class SDKMail { role_level = 0, m_gap = 1, shot_percent = 2, cotype = 3, m_type = 4 };
enum class SDKGuide { tr_type = 0, ac_type = 1 };
enum class SDKShot { t_shot = 0, t_miss = 1, t_good = 2, t_great = 3, t_perfect = 4, t_combo_max = 5 };
enum class SDKSelc { clec_open = 0, clec_read = 1, celc_check = 2, celc_check_sen = 3, cele_change_sen = 4 };

std::string_view KeyName(SDKSessionType key);
std::string_view KeyName(SDKEnterType key);
std::string_view KeyName(SDKAdBoostType key);
std::string_view KeyName(SDKLevelUpType key);
std::string_view KeyName(SDKRoleLvUp key);
std::string_view KeyName(SDKMail key);
std::string_view KeyName(SDKGuide key);
std::string_view KeyName(SDKShot key);
std::string_view KeyName(SDKSelc key);
