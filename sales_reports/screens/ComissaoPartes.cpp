/*
 * Builds the widget groups that a commission screen places on its window, and reads or updates
 * them later. Each montar function, like linhaTopo(), appends its row or box to the caller's
 * layout, so the order of the calls is the order on the screen. The widgets have Qt parents within
 * the screen and are deleted with it; the pointers kept in the structs own nothing. Those pointers
 * stay null until the matching montar function has run, so tipos() and mostrarPagos() may be
 * called only after it.
 */
#include "sales_reports/screens/ComissaoPartes.h"

#include "core/Relogio.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace comissao {

// An empty rotuloPessoa leaves t.pessoa null and nomePessoa unread, so a caller that passes no
// caption must not touch the person box. The end date takes its object name from the caller, while
// the start date is named "dataI" on every screen.
LinhaTopo linhaTopo(QWidget* tela, QBoxLayout* raiz, const QString& rotuloPessoa, const char* nomePessoa,
                    const char* nomeFim, const QDate& inicio)
{
    LinhaTopo t;
    auto* topo = new QHBoxLayout;
    t.filial = new QComboBox(tela);
    t.filial->setObjectName(QStringLiteral("cbofilial"));
    t.filial->setEditable(true);
    // lineEdit() is null until the box is editable, so this must follow setEditable(). The limit
    // also cuts text set by the program: choosing a longer list item leaves its first five
    // characters in the box.
    t.filial->lineEdit()->setMaxLength(5);
    t.filial->setMinimumWidth(160);
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), tela));
    topo->addWidget(t.filial);
    if (!rotuloPessoa.isEmpty()) {
        t.pessoa = new QComboBox(tela);
        t.pessoa->setObjectName(QString::fromLatin1(nomePessoa));
        t.pessoa->setEditable(true);
        t.pessoa->setMinimumWidth(200);
        topo->addWidget(new QLabel(rotuloPessoa, tela));
        topo->addWidget(t.pessoa);
    }
    t.inicio = new QDateEdit(inicio, tela);
    t.inicio->setObjectName(QStringLiteral("dataI"));
    t.fim = new QDateEdit(relogio::hoje(), tela);
    t.fim->setObjectName(QString::fromLatin1(nomeFim));
    for (QDateEdit* d : {t.inicio, t.fim})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    topo->addWidget(new QLabel(QStringLiteral("Período:"), tela));
    topo->addWidget(t.inicio);
    topo->addWidget(new QLabel(QStringLiteral("a"), tela));
    topo->addWidget(t.fim);
    // With a person box the row gets no stretch, and its widgets share the spare width.
    if (!t.pessoa)
        topo->addStretch();
    raiz->addLayout(topo);
    return t;
}

// Lays the seven boxes on two grid rows, four above and three below. A second call would add
// another group and point the fields at its boxes, and tipos() would then read only those.
void CaixasTipos::montarCaixasTipos(QWidget* tela, QBoxLayout* raiz)
{
    auto* grupo = new QGroupBox(QStringLiteral("Tipos de valores a serem inclusos na comissão"), tela);
    auto* lg = new QGridLayout(grupo);
    // The object name given to each box equals the field that holds it. The fixed size policy
    // keeps a box at its own size instead of filling the grid cell.
    auto caixa = [&](const char* nome, const QString& texto, bool marcado, int l, int col) {
        auto* b = new QCheckBox(texto, grupo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setChecked(marcado);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        lg->addWidget(b, l, col);
        return b;
    };
    chkDinheiro = caixa("chkDinheiro", QStringLiteral("Dinheiro"), true, 0, 0);
    chkCartao = caixa("chkCartao", QStringLiteral("Cartão"), true, 0, 1);
    chkCheque = caixa("chkCheque", QStringLiteral("Cheque"), true, 0, 2);
    chkCR = caixa("chkCR", QStringLiteral("Crediário (CR)"), true, 0, 3);
    chkFN = caixa("chkFN", QStringLiteral("Financeira (FN)"), true, 1, 0);
    chkDevolucao = caixa("chkDevolucao", QStringLiteral("Devolução"), true, 1, 1);
    chkRecebimento = caixa("chkRecebimento", QStringLiteral("Recebimento"), false, 1, 2);
    raiz->addWidget(grupo);
}

// Takes a snapshot of the ticks: a box changed afterwards does not alter the Tipos already
// returned.
Tipos CaixasTipos::tipos() const
{
    Tipos t;
    t.dinheiro = chkDinheiro->isChecked();
    t.cartao = chkCartao->isChecked();
    t.cheque = chkCheque->isChecked();
    t.crediario = chkCR->isChecked();
    t.financeira = chkFN->isChecked();
    t.devolucao = chkDevolucao->isChecked();
    t.recebimento = chkRecebimento->isChecked();
    return t;
}

QTableWidget* gradeFixa(QWidget* tela, int linhas, std::initializer_list<int> larguras)
{
    // The cells hold no items yet, so item(r, c) gives null until the caller sets one.
    auto* g = new QTableWidget(linhas, int(larguras.size()), tela);
    g->setObjectName(QStringLiteral("Grid"));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int largura = 0, c = 0;
    for (int l : larguras) {
        g->setColumnWidth(c++, l);
        largura += l;
    }
    for (int r = 0; r < linhas; ++r)
        g->setRowHeight(r, 22);
    // The 6 pixels are room beyond the cells themselves. Three rows with columns of 100 and 80
    // give a minimum of 186 by 72.
    g->setMinimumSize(largura + 6, linhas * 22 + 6);
    return g;
}

void FaixaPagamento::montarFaixaPagamento(QWidget* tela, QBoxLayout* raiz)
{
    auto* pagos = new QHBoxLayout;
    lblPagos = new QLabel(QStringLiteral("0.00"), tela);
    lblPagos->setObjectName(QStringLiteral("lblPagos"));
    lblRestante = new QLabel(QStringLiteral("0.00"), tela);
    lblRestante->setObjectName(QStringLiteral("lblRestante"));
    pagos->addWidget(new QLabel(QStringLiteral("Valores já pagos R$:"), tela));
    pagos->addWidget(lblPagos);
    pagos->addWidget(new QLabel(QStringLiteral("Restante R$:"), tela));
    pagos->addWidget(lblRestante);
    pagos->addStretch();
    raiz->addLayout(pagos);
    auto* botoes = new QHBoxLayout;
    btProcessa = ui::Form::botaoNomeado(tela, "btProcessa", QStringLiteral("&Processa"));
    btImprimir = ui::Form::botaoNomeado(tela, "btImprimir", QStringLiteral("Imprimir"));
    btPagar = ui::Form::botaoNomeado(tela, "btPagar", QStringLiteral("Pagar comissão"));
    btSair = ui::Form::botaoNomeado(tela, "btSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btProcessa, btImprimir, btPagar, btSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
}

// The remainder is not clamped: a commission of 150.00 with 40.00 paid shows 110.00, and a payment
// above the commission shows a negative figure.
void FaixaPagamento::mostrarPagos(const Currency& pago, const Currency& comissao)
{
    lblPagos->setText(pago.format(u"##0.00"));
    lblRestante->setText((comissao - pago).format(u"##0.00"));
}

} // namespace comissao
