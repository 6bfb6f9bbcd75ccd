#pragma once
// The printed sheet of one branch ("Dados da Filial", title "DADOS CADASTRAIS DA LOJA "): company and
// accountant data, one line each from line 5, texts without accents.

#include "platform/report/TextReport.h"

#include <QVariantMap>

namespace config {

// `dados` holds the screen's texts by column (as T_FrmDados::valores gives them); `fantasiaCabecalho`
// is the trade name printed on the header's first line.
report::TextReport relatorioDadosFilial(const QVariantMap& dados, const QString& fantasiaCabecalho);

} // namespace config
