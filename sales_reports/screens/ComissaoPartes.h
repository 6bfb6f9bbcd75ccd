#pragma once
// The pieces the commission-by-value and collector screens build alike: the top row of branch,
// person and period, the boxes of the payment types to include, the fixed figures grid, and the strip
// of advances paid and remainder with the four buttons. A screen inherits the boxes and the strip, so
// their widgets keep the screen's own names.

#include "sales_reports/ComissaoValores.h"

#include <QDate>
#include <QString>
#include <initializer_list>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace comissao {

// "Filial:", then "Vendedor:" or "Cobrador:" with its box when a caption is given, then "Período:"
// from `inicio` to today. The row without a person box keeps to the left.
struct LinhaTopo {
    QComboBox* filial = nullptr;
    QComboBox* pessoa = nullptr;
    QDateEdit* inicio = nullptr;
    QDateEdit* fim = nullptr;
};
LinhaTopo linhaTopo(QWidget* tela, QBoxLayout* raiz, const QString& rotuloPessoa, const char* nomePessoa,
                    const char* nomeFim, const QDate& inicio);

// "Tipos de valores a serem inclusos na comissão": every type ticked but the receipts.
struct CaixasTipos {
    QCheckBox *chkDinheiro = nullptr, *chkCartao = nullptr, *chkCheque = nullptr, *chkCR = nullptr, *chkFN = nullptr,
              *chkDevolucao = nullptr, *chkRecebimento = nullptr;
    void montarCaixasTipos(QWidget* tela, QBoxLayout* raiz);
    Tipos tipos() const;
};

// A read-only grid named "Grid" without headers, of `linhas` rows of 22 pixels and the given column
// widths, never smaller than its cells.
QTableWidget* gradeFixa(QWidget* tela, int linhas, std::initializer_list<int> larguras);

// "Valores já pagos R$:" and "Restante R$:", then "&Processa", "Imprimir", "Pagar comissão", "&Sair".
struct FaixaPagamento {
    QLabel *lblPagos = nullptr, *lblRestante = nullptr;
    QPushButton *btProcessa = nullptr, *btImprimir = nullptr, *btPagar = nullptr, *btSair = nullptr;
    void montarFaixaPagamento(QWidget* tela, QBoxLayout* raiz);
    // The advances paid and what the commission leaves after them.
    void mostrarPagos(const Currency& pago, const Currency& comissao);
};

} // namespace comissao
