/*
 * Builds the database's fatal error texts and shows them through ShowFatalError under one fixed
 * title.
 */
#include "game/data/data_errors.h"

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace data {

void ReportDataError(const utility::String& text) {
  platform::ShowFatalError(text.View(), SJ("エラーでございます").View());
}

void ReportFieldMismatch(const utility::String& file) {
  ReportDataError(SJ("ファイル項目が一致しません\n") + file);
}

void ReportBadRow(const utility::String& file, int row) {
  // The row number follows the file name after a space, for example the file name, then " 3", then
  // the fixed text.
  ReportDataError(file + utility::FormatString(" %d", row) + SJ("行目 データが不正です\n"));
}

}  // namespace data
