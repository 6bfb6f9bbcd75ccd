#pragma once
// What the commission screens share: the branch and seller boxes, the listing header from the
// session, the preview of a listing, and the one payment of a commission ("Pagar comissão") through
// the cash withdrawal window, preset with the remainder and the expense sub-account linked to the
// seller or collector, its account boxes locked.

#include "platform/report/TextReport.h"
#include "sales_reports/ComissaoValores.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QWidget;

namespace comissao {

// The withdrawal window's presets for a commission payment.
struct PagamentoComissao {
    QString valor;    // the remainder's text
    QString conta;    // account code, a blank, its description
    QString subconta; // sub-account code, a blank, its description
    QString vendedor; // the seller code (empty for a collector)
    QString historico; // the withdrawal's history; empty: the window's own
    // Commission on receivables: the paid instalments (crmovclientespagas.inc) the posting marks;
    // the value is then locked.
    std::vector<qint64> parcelas;
};
// Opens the cash withdrawal window in mode "S" with these presets, modally; installed by the program.
extern std::function<void(QWidget*, const PagamentoComissao&)> abrirSangriaComissao;

// "Pagar comissão": the first sub-account of the logged-in branch linked to the person, else the
// message of the missing sub-account (returned, and shown); then the withdrawal window.
// A payment on receivables also gives the withdrawal's history and the instalments it marks (the
// value then stays locked).
QString pagarComissao(QWidget* parent, Beneficiario quem, const QString& codigo, const QString& restante,
                      const QString& historico = QString(), const std::vector<qint64>& parcelas = {});

// Fills the branch box with the branches the operator may use (code, a blank, description), keeping
// its text; for an operator bound to the logged-in branch the box then takes only Enter.
void preencherFiliais(QComboBox* box);
// The active sellers of a branch (code, a blank, name), "Todos" first when asked.
void preencherVendedores(QComboBox* box, const QString& filial, bool todos);

Cabecalho cabecalhoDaSessao(const QDate& inicio, const QDate& fim);
void visualizar(const report::TextReport& r, QWidget* parent);

} // namespace comissao
