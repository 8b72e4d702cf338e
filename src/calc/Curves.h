#pragma once
// A member's strength curve, resolved once from its name: every step of the
// computation dispatches on it through its own table.
#include <cstdint>
#include <string>

// In the order of CurveNames, then the names the computation knows besides.
enum class Curve : std::uint8_t {
  Shandong,          // "山东曲线"
  Beijing,           // "北京曲线"
  Liaoning,          // "辽宁曲线"
  National,          // "国家统一新版", and the empty name
  AnhuiLow,          // "安徽低强度"
  AnhuiHigh,         // "安徽高强度"
  EquationTemplate,  // "方程模板"
  Custom,            // "专业曲线"
  JiangsuPumped,     // "江苏泵送"
  NationalHigh45,    // "国家高强度4.5J"
  NationalHigh55,    // "国家高强度5.5J"
  ShandongHigh,      // "山东高强度曲线"
  Qingdao,           // "青岛曲线"
  QingdaoHigh,       // "青岛高强度曲线"
  ZhejiangPebble,    // "浙江卵石"
  ZhejiangGravel,    // "浙江碎石"
  FujianPebble,      // "福建卵石"
  FujianGravel,      // "福建碎石"
  FujianPumped,      // "福建泵送"
  Hebei,             // "河北曲线"
  GansuQingyang,     // "甘肃庆阳预拌混凝土曲线"
  NingxiaPumped,     // "宁夏泵送": no formula anywhere
  Guizhou,           // "贵州曲线"
  Henan,             // "河南商品混凝土曲线"
  SichuanHigh,       // "四川高强度"
  Shanghai,          // "上海结构混凝土曲线"
  WaterTransport,    // "水运工程2.207J"
  Railway,           // "铁路工程曲线"
  ShaanxiPumped,     // "陕西泵送曲线"
  Blank,             // " "
  NingxiaCurve,      // "宁夏曲线": not offered, but the corrections know it
  Other,             // any other text
};

// The curve of a member's curve text (exact comparison).
Curve CurveOf(const std::string& name);
