#pragma once
// The fatal data errors of the game database: each shows its box titled
// "エラーでございます" and posts a confirmed close request (ShowFatalError), so the program ends
// through its normal path.
#include "engine/util/string.h"

namespace data {

// "ファイル項目が一致しません\n" + file: a short row or too few rows.
void ReportFieldMismatch(const utility::String& file);
// file + " %d行目 データが不正です\n": a data row (0 is the first) that cannot be used.
void ReportBadRow(const utility::String& file, int row);
// `text` as it stands.
void ReportDataError(const utility::String& text);

}  // namespace data
