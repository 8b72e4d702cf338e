/*
 * Edits WordprocessingML paragraphs by character offset, counting each text character and each tab
 * as one position across runs. Boundary relies on KeepChars to cut a run in two at an offset, and
 * SplitParagraph relies on CopyParagraphProps to give the new paragraph its properties. InsertText
 * combines TypedLines, SplitParagraph and InsertRun to type text that may contain line breaks.
 * Walk and Descendants visit elements in document order, excluding the root.
 */
#include "platform/office/DocxTree.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/office/WordXml.h"

namespace office::docx {

using namespace wordxml;

// Added at the front, so a missing property element is placed before the content.
xml_node Props(xml_node node, const char* name) {
  if (xml_node found = node.child(name)) return found;
  return node.prepend_child(name);
}

xml_node NextElement(xml_node node) {
  for (node = node.next_sibling(); node && node.type() != pugi::node_element;) node = node.next_sibling();
  return node;
}

xml_node PreviousElement(xml_node node) {
  for (node = node.previous_sibling(); node && node.type() != pugi::node_element;)
    node = node.previous_sibling();
  return node;
}

void MoveToStart(xml_node paragraph, xml_node node) {
  // Placed after w:pPr, so the properties stay the first child.
  if (xml_node properties = paragraph.child("w:pPr")) paragraph.insert_move_after(node, properties);
  else paragraph.prepend_move(node);
}

// Only text and tabs count; any other run child has length 0.
int RunLength(xml_node run) {
  int length = 0;
  for (xml_node child : run.children()) {
    if (Is(child, "w:t")) length += CharCount(child.text().get());
    else if (Is(child, "w:tab")) ++length;
  }
  return length;
}

int ParagraphLength(xml_node paragraph) {
  int length = 0;
  for (xml_node run : paragraph.children("w:r")) length += RunLength(run);
  return length;
}

// Keeps the positions [from, to) of the run and leaves w:rPr alone. A zero-length child stays only
// if its position lies in the range. For "abc", a tab and "de" with from 2 and to 4, it keeps "c"
// and the tab.
void KeepChars(xml_node run, int from, int to) {
  int at = 0;
  for (xml_node child = run.first_child(); child;) {
    xml_node next = child.next_sibling();
    if (Is(child, "w:rPr")) {
      child = next;
      continue;
    }
    const std::string text = Is(child, "w:t") ? child.text().get() : "";
    const int length = Is(child, "w:t") ? CharCount(text) : Is(child, "w:tab") ? 1 : 0;
    const int begin = std::max(at, from), end = std::min(at + length, to);
    if (length == 0 ? !(at >= from && at < to) : begin >= end) {
      run.remove_child(child);
    } else if (Is(child, "w:t") && (begin > at || end < at + length)) {
      const std::string_view all = text;
      const size_t skip = CharPrefix(all, begin - at).size();
      const std::string kept(CharPrefix(all.substr(skip), end - begin));
      child.text().set(kept.c_str());
      // Without xml:space="preserve", spaces left at the cut edges could be dropped.
      if (!child.attribute("xml:space")) child.append_attribute("xml:space") = "preserve";
    }
    at += length;
    child = next;
  }
}

// Returns the run that starts at offset, cutting a run in two when the offset falls inside it. For
// runs "ab" and "cd", offset 3 leaves "c" and returns a new run "d". Offset 4 returns null.
xml_node Boundary(xml_node paragraph, int offset) {
  int at = 0;
  for (xml_node child : paragraph.children("w:r")) {
    const int length = RunLength(child);
    if (offset <= at) return child;
    if (offset < at + length) {
      xml_node second = paragraph.insert_copy_after(child, child);
      KeepChars(child, 0, offset - at);
      KeepChars(second, offset - at, INT_MAX);
      return second;
    }
    at += length;
  }
  return {};
}

// With a null before, every run is counted, giving the paragraph's full length.
int OffsetOf(xml_node paragraph, xml_node before) {
  int at = 0;
  for (xml_node child = paragraph.first_child(); child && child != before; child = child.next_sibling())
    if (Is(child, "w:r")) at += RunLength(child);
  return at;
}

xml_node MarkFormat(xml_node paragraph) { return paragraph.child("w:pPr").child("w:rPr"); }

xml_node FirstCharFormat(xml_node container) {
  // The format of the first run with text anywhere in container, or else the paragraph mark of the
  // first paragraph.
  const xml_node run = container.find_node([](xml_node node) { return Is(node, "w:r") && RunLength(node) > 0; });
  if (run) return run.child("w:rPr");
  const xml_node paragraph = Is(container, "w:p") ? container : container.find_node([](xml_node node) {
    return Is(node, "w:p");
  });
  return MarkFormat(paragraph);
}

xml_node FormatAround(xml_node paragraph, int offset) {
  int at = 0;
  xml_node after;
  for (xml_node run : paragraph.children("w:r")) {
    const int length = RunLength(run);
    // Prefers the run holding the character before offset. For "ab" and "cd", offset 2 gives the
    // first run; offset 0 falls to the first non-empty run after it.
    if (length > 0 && at < offset && offset <= at + length) return run.child("w:rPr");
    if (length > 0 && !after && offset < at + length) after = run;
    at += length;
  }
  return after ? after.child("w:rPr") : MarkFormat(paragraph);
}

void CopyParagraphProps(xml_node from, xml_node to, xml_node mark, bool replaceMark) {
  if (xml_node properties = from.child("w:pPr")) {
    xml_node copy = to.prepend_copy(properties);
    // A copied w:sectPr would make the new paragraph end a section.
    copy.remove_child("w:sectPr");
  }
  if (!replaceMark) return;
  xml_node properties = Props(to, "w:pPr");
  properties.remove_child("w:rPr");
  // The old mark is always dropped; a null or empty mark leaves none.
  if (mark && mark.first_child()) {
    xml_node rPr = Child(properties, "w:rPr");
    for (xml_node child : mark.children()) rPr.append_copy(child);
  }
}

// Moves before and every sibling after it into a new paragraph that follows; a null before gives
// an empty new paragraph.
xml_node SplitParagraph(xml_node paragraph, xml_node before, xml_node mark) {
  xml_node second = paragraph.parent().insert_child_after("w:p", paragraph);
  CopyParagraphProps(paragraph, second, mark, true);
  while (before) {
    xml_node next = before.next_sibling();
    second.append_move(before);
    before = next;
  }
  return second;
}

std::vector<std::string> TypedLines(const std::string& text) {
  const std::string safe = XmlSafe(text);
  std::vector<std::string> lines(1);
  // CR, LF and CRLF each end a line, so two breaks give three lines and empty text gives one empty
  // line. Control characters other than tab are dropped, as is DEL; bytes from 0x80 up are kept.
  for (size_t i = 0; i < safe.size(); ++i) {
    const char c = safe[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < safe.size() && safe[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
      if (c != 0x7F) lines.back() += c;
    }
  }
  return lines;
}

Typed InsertText(xml_node paragraph, xml_node before, const std::string& text, xml_node format,
                 FormatUse use) {
  const std::vector<std::string> lines = TypedLines(text);
  bool adopted = false;
  // Each line after the first starts a new paragraph split off at before, and empty lines add no
  // run. Under Adopt the first run takes the format node itself, moved from where it was.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      // The node `before` moves into the new paragraph and stays the insertion mark.
      if (before) paragraph = SplitParagraph(paragraph, before, format);
      else paragraph = SplitParagraph(paragraph, xml_node(), format);
    }
    if (lines[i].empty()) continue;
    const bool adopt = use == FormatUse::Adopt && !adopted;
    xml_node run = InsertRun(paragraph, before, lines[i], adopt ? xml_node() : format);
    if (adopt) {
      run.prepend_move(format);
      adopted = true;
    }
    if (use != FormatUse::Copy && Is(run.first_child(), "w:rPr")) run.first_child().remove_attributes();
  }
  return {paragraph, before, adopted};
}

// Visits elements in pre-order, each before its children, without recursion; the root is excluded
// and non-element nodes are neither visited nor entered.
void Walk(xml_node root, const std::function<void(xml_node)>& visit) {
  xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      visit(node);
      if (xml_node child = node.first_child()) {
        node = child;
        continue;
      }
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
}

std::vector<xml_node> Descendants(xml_node root, const char* name) {
  std::vector<xml_node> found;
  Walk(root, [&](xml_node node) {
    if (Is(node, name)) found.push_back(node);
  });
  return found;
}

}  // namespace office::docx
