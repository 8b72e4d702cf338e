/*
 * Picks a message's text and caption for the current language, falling back to Chinese where
 * English is null, and shows it through the current host.
 */
#include "app/Messages.h"

#include "app/AppState.h"

const char* MessageText(const BilingualMessage& m) {
  return (State().m_nLanguage == 1 && m.en) ? m.en : m.zh;
}

const char* MessageCaption(const BilingualMessage& m) {
  return (State().m_nLanguage == 1 && m.captionEn) ? m.captionEn : m.captionZh;
}

// A caption null in both languages reaches the host as "".
int ShowMessage(const BilingualMessage& m, unsigned type) {
  return platform::CurrentHost().MessageBox(MessageText(m), MessageCaption(m) ? MessageCaption(m) : "",
                                            type);
}

// No fallback here: with language 1, a null `en` returns null.
const char* Bilingual(const char* zh, const char* en) {
  return State().m_nLanguage == 1 ? en : zh;
}
