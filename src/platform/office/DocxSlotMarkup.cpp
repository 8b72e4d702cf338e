// Stand-ins written as text: each kind of copy printed once with slots where
// its texts go, and the document part streamed with every stand-in's markup
// and escaped texts spliced in, byte for byte what the tree would print.
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "platform/office/DocxImpl.h"
#include "platform/office/DocxTree.h"
#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;
using namespace docx;

// Text as the tree prints it between a text element's tags.
void AppendEscaped(std::string& out, std::string_view text) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = text[i] == '&' ? "&amp;" : text[i] == '<' ? "&lt;" : text[i] == '>' ? "&gt;" : nullptr;
    if (!entity) continue;
    out.append(text, from, i - from);
    out += entity;
    from = i + 1;
  }
  out.append(text, from, text.size() - from);
}

const std::string& TabMarkup() {
  static const std::string tab = [] {
    pugi::xml_document holder;
    holder.append_child("w:tab");
    struct StringWriter : pugi::xml_writer {
      std::string text;
      void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    holder.first_child().print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.text;
  }();
  return tab;
}

// A typed text as markup, where the tree would print it after `runHead` (the
// run's start and format) and `newParagraph` (what starts a further paragraph
// of the cell): the lines TypedLines makes, a run for each line with text,
// its tabs as tab elements. What the tree path makes of the same text through
// InsertText, byte for byte.
void AppendValueMarkup(std::string& out, const std::string& value, const std::string& runHead,
                       const std::string& newParagraph) {
  const std::vector<std::string> lines = TypedLines(value);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += newParagraph;
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    out += runHead;
    size_t start = 0;
    const auto flush = [&](size_t end) {
      if (end == start) return;
      out += R"(<w:t xml:space="preserve">)";
      AppendEscaped(out, line.substr(start, end - start));
      out += "</w:t>";
    };
    for (size_t k = 0; k < line.size(); ++k) {
      if (line[k] != '\t') continue;
      flush(k);
      out += TabMarkup();
      start = k + 1;
    }
    flush(line.size());
    out += "</w:r>";
  }
}

}  // namespace

// ---- printing stand-ins ----
std::string DocxDocument::Impl::Marker(int write, bool second) {
  // Private-use characters that no text of ours carries; the write's number between them.
  return std::string(second ? "\xEE\x80\x82" : "\xEE\x80\x80") + std::to_string(write) +
         (second ? "\xEE\x80\x83" : "\xEE\x80\x81");
}

std::string DocxDocument::Impl::Print(xml_node node) {
  struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  writer.text.reserve(size_t{1} << 16);
  node.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.text);
}

// The markup of a kind of copy, with a slot for each text: the log carried
// out on a private copy of the table with markers for texts (a two-line
// marker, so that the slot also knows how a line break continues).
DocxDocument::Impl::Shape DocxDocument::Impl::MakeShape(const Logged& logged) const {
  const Source& source = *sources[static_cast<size_t>(logged.source)];
  Impl scratch;
  scratch.body = scratch.xml.append_child("w:document").append_child("w:body");
  const xml_node table = scratch.body.append_copy(source.table.first_child());
  scratch.body.append_child("w:p");
  scratch.PointAt(scratch.body.last_child(), 0);
  int writes = 0;
  for (const TextOp& op : LogOf(logged)) {
    const std::string marker = Marker(writes, false) + "\n" + Marker(writes, true);
    scratch.Apply(table, op, op.Texted() ? &marker : nullptr);
    if (op.Texted()) ++writes;
  }
  const std::string text = Print(table);
  static const std::string kTextOpen = R"(<w:t xml:space="preserve">)";
  static const std::string kRunClose = "</w:t></w:r>";
  Shape shape;
  size_t from = 0;
  const auto refuse = [] { throw OfficeError("无法生成文档：表格副本的标记不完整"); };
  // Markers stand in document order, not in the order of the writes.
  std::vector<bool> seen(static_cast<size_t>(writes), false);
  for (size_t at = text.find("\xEE\x80\x80", from); at != std::string::npos; at = text.find("\xEE\x80\x80", from)) {
    const size_t digits = at + 3;
    const size_t close = text.find("\xEE\x80\x81", digits);
    if (close == std::string::npos || close == digits || close - digits > 9) refuse();
    const int write = std::stoi(text.substr(digits, close - digits));
    if (write < 0 || write >= writes || seen[static_cast<size_t>(write)]) refuse();
    seen[static_cast<size_t>(write)] = true;
    const std::string first = Marker(write, false), second = Marker(write, true);
    const size_t runStart = text.rfind("<w:r>", at);
    if (runStart == std::string::npos || runStart < from) refuse();
    const std::string runOpen = text.substr(runStart, at - runStart);
    if (runOpen.size() < kTextOpen.size() ||
        runOpen.compare(runOpen.size() - kTextOpen.size(), kTextOpen.size(), kTextOpen) != 0)
      refuse();
    size_t after = at + first.size();
    if (text.compare(after, kRunClose.size(), kRunClose) != 0) refuse();
    after += kRunClose.size();
    const size_t at2 = text.find(second, after);
    if (at2 == std::string::npos) refuse();
    const size_t runStart2 = text.rfind("<w:r>", at2);
    if (runStart2 == std::string::npos || runStart2 < after ||
        text.compare(runStart2, at2 - runStart2, runOpen) != 0 ||
        text.compare(at2 + second.size(), kRunClose.size(), kRunClose) != 0)
      refuse();
    shape.literals.push_back(text.substr(from, runStart - from));
    shape.values.push_back(write);
    shape.slots.push_back({runOpen.substr(0, runOpen.size() - kTextOpen.size()), text.substr(after, runStart2 - after)});
    from = at2 + second.size() + kRunClose.size();
  }
  shape.literals.push_back(text.substr(from));
  // A text written over by a later one leaves no marker; its slot is not needed.
  return shape;
}

namespace {

// Private-use characters no text of ours carries: where the body's blocks go.
constexpr std::string_view kBodyMark = "\xEE\x80\x84";

struct AppendingWriter : pugi::xml_writer {
  explicit AppendingWriter(std::string& out) : out(out) {}
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  std::string& out;
};

}  // namespace

void DocxDocument::Impl::AppendStandIn(std::string& out, const Logged& logged) const {
  const Shape& shape = sources[static_cast<size_t>(logged.source)]->shapes.at(logged.node);
  for (size_t i = 0; i < shape.slots.size(); ++i) {
    out += shape.literals[i];
    const Slot& slot = shape.slots[i];
    AppendValueMarkup(out, logged.values[static_cast<size_t>(shape.values[i])], slot.runHead, slot.newParagraph);
  }
  out += shape.literals.back();
}

// A block of the body as the tree prints it, any stand-in in it as its markup.
void DocxDocument::Impl::AppendBlock(std::string& out, xml_node block, const std::vector<xml_node>& standIns) {
  if (IsStandIn(block)) {
    AppendStandIn(out, *StandInOf(block));
    return;
  }
  AppendingWriter writer(out);
  if (standIns.empty()) {
    block.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return;
  }
  // Stand-ins inside the block: cut its text around each, in document order.
  const std::string text = Print(block);
  size_t from = 0;
  for (xml_node node : standIns) {
    const std::string printed = Print(node);
    const size_t at = text.find(printed, from);
    if (at == std::string::npos) throw OfficeError("无法生成文档");
    out.append(text, from, at - from);
    AppendStandIn(out, *StandInOf(node));
    from = at + printed.size();
  }
  out.append(text, from, std::string::npos);
}

// The document part: the body as the tree prints it, with every stand-in's
// markup put in its place, handed on block by block while the part is
// written, so that the document's text never stands whole in memory.
PartPieces DocxDocument::Impl::MainPartPieces() {
  // Stand-ins below the body's level, by the block they lie in.
  auto nested = std::make_shared<std::map<pugi::xml_node_struct*, std::vector<xml_node>>>();
  std::vector<const Logged*> logs;
  body.find_node([&](xml_node node) {
    if (!IsStandIn(node)) return false;
    logs.push_back(StandInOf(node));
    if (node.parent() != body) {
      xml_node block = node;
      while (block.parent() != body) block = block.parent();
      (*nested)[block.internal_object()].push_back(node);
    }
    return false;
  });
  for (const Logged* logged : logs) {
    Source& source = *sources[static_cast<size_t>(logged->source)];
    if (!source.shapes.count(logged->node)) source.shapes.emplace(logged->node, MakeShape(*logged));
  }
  if (!body.first_child()) {
    auto text = std::make_shared<std::string>(Serialize(xml));
    return [text](std::string& piece) {
      piece.swap(*text);
      return false;
    };
  }
  // What comes before and after the body's blocks: the document printed with
  // a mark in their place. Only the body's own element is built anew; the
  // rest of the document is small.
  pugi::xml_document skeleton;
  for (xml_node top : xml.children()) {
    if (top != body.parent()) {
      skeleton.append_copy(top);
      continue;
    }
    xml_node root = skeleton.append_child(top.name());
    for (pugi::xml_attribute a : top.attributes()) root.append_copy(a);
    for (xml_node child : top.children()) {
      if (child != body) {
        root.append_copy(child);
        continue;
      }
      xml_node bodyCopy = root.append_child(body.name());
      for (pugi::xml_attribute a : body.attributes()) bodyCopy.append_copy(a);
      bodyCopy.append_child(pugi::node_pcdata).set_value(std::string(kBodyMark).c_str());
    }
  }
  const std::string around = Serialize(skeleton);
  const size_t mark = around.find(kBodyMark);
  if (mark == std::string::npos) throw OfficeError("无法生成文档");
  auto head = std::make_shared<std::string>(around.substr(0, mark));
  auto tail = std::make_shared<std::string>(around.substr(mark + kBodyMark.size()));
  auto next = std::make_shared<xml_node>();
  auto started = std::make_shared<bool>(false);
  return [this, head, tail, next, started, nested](std::string& piece) {
    // Blocks gathered into pieces of about a megabyte: the zip library
    // copies what it is given, and a call per paragraph costs more.
    constexpr size_t kPieceBytes = size_t{1} << 20;
    static const std::vector<xml_node> kNone;
    if (!*started) {
      piece += *head;
      *next = body.first_child();
      *started = true;
    }
    while (*next && piece.size() < kPieceBytes) {
      const auto found = nested->find(next->internal_object());
      AppendBlock(piece, *next, found == nested->end() ? kNone : found->second);
      *next = next->next_sibling();
    }
    if (*next) return true;
    piece += *tail;
    return false;
  };
}

}  // namespace office
