#pragma once
// The eleven navigation buttons of the main form and of the earlier member
// view: the same ids, captions and places; each owner connects its commands.
#include <array>
#include <functional>

class CImgButton;
class QWidget;

inline constexpr int kNavButtonCount = 11;

// Buttons 1000 "文件管理" … 1049 "系统设置" from left 20 in steps of 110, at
// `top`; a click calls `clicked` with the button's position in that order.
std::array<CImgButton*, kNavButtonCount> CreateNavButtons(QWidget* owner, int top,
                                                          const std::function<void(int)>& clicked);
