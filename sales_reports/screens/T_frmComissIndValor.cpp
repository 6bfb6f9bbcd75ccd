/*
 * Calculates the commission by payment type for one seller, or for all sellers of a branch
 * together, and offers its printing and payment. Processing checks the branch and seller, fills
 * valores_, shows the advances and the remainder, and redraws the grid. Printing takes its figures
 * from valores_, while payment takes the amount from the text of lblRestante. Both combo boxes are
 * refilled on focus, the sellers according to the branch chosen at that moment.
 */
#include "sales_reports/screens/T_frmComissIndValor.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/screens/ComissaoPartes.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

T_frmComissIndValor::T_frmComissIndValor(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmComissIndValor"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Comissão de vendedores por valor"), this));
    const comissao::LinhaTopo topo =
        comissao::linhaTopo(this, raiz, QStringLiteral("Vendedor:"), "cboVend", "dataf", relogio::hoje());
    cbofilial = topo.filial;
    cboVend = topo.pessoa;
    dataI = topo.inicio;
    dataf = topo.fim;
    montarCaixasTipos(this, raiz);
    Grid = comissao::gradeFixa(this, 9, {150, 88, 85});
    raiz->addWidget(Grid);
    // The form's own class does not declare the four buttons connected below; they are inherited,
    // and must exist before the connect calls use them.
    montarFaixaPagamento(this, raiz);
    cbofilial->installEventFilter(this);
    cboVend->installEventFilter(this);
    connect(btProcessa, &QPushButton::clicked, this, &T_frmComissIndValor::btProcessaClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmComissIndValor::btImprimirClick);
    connect(btPagar, &QPushButton::clicked, this, &T_frmComissIndValor::btPagarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
    // Draws the labels with the figures of a default valores_, so the grid has its full layout
    // before the first processing. Grid must already exist.
    preencherGrade();
}

bool T_frmComissIndValor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == cbofilial)
            ui::comErroMostrado([&] { cbofilialEnter(); });
        else if (watched == cboVend)
            ui::comErroMostrado([&] { cboVendEnter(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmComissIndValor::cbofilialEnter()
{
    comissao::preencherFiliais(cbofilial);
}

void T_frmComissIndValor::cboVendEnter()
{
    // The branch is read at each entry, so after a change of branch the list follows the next time
    // this field gains focus.
    comissao::preencherVendedores(cboVend, filial(), true);
}

QString T_frmComissIndValor::filial() const
{
    return cbofilial->currentText().left(5).trimmed();
}

// The seller code, empty for "Todos".
QString T_frmComissIndValor::vendedor() const
{
    const QString t = cboVend->currentText().trimmed();
    return t == QLatin1String("Todos") ? QString() : t.left(3).trimmed();
}

void T_frmComissIndValor::aviso(const QString& texto, QWidget* foco)
{
    // The text is kept in mensagem, and the focus moves to the field in question before the
    // message box opens.
    mensagem = texto;
    if (foco)
        foco->setFocus();
    T_frmMensagens::Mensagem(texto, u'I', {mbOk});
}

void T_frmComissIndValor::btProcessaClick()
{
    if (filial().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial !"), cbofilial);
        return;
    }
    if (cboVend->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um vendedor!"), cboVend);
        return;
    }
    // Reset before the question and the query, so a failed calculation does not leave the previous
    // seller's figures in the grid.
    valores_ = comissao::PorValores();
    const comissao::Tipos t = tipos();
    comissao::FonteRecebimento fonte = comissao::FonteRecebimento::Caixa;
    // The question is put only when receipts are ticked, thanks to the short circuit. Without the
    // tick, or with a negative answer, the source stays Caixa.
    if (t.recebimento &&
        T_frmMensagens::Mensagem(QStringLiteral("Calcular as comissões apenas por parcelas quitadas ?"), u'Q',
                                 {mbSim, mbNao}))
        fonte = comissao::FonteRecebimento::ParcelasQuitadas;
    ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        valores_ = comissao::porValores(c, filial(), dataI->date(), dataf->date(), vendedor(), t, fonte);
        tiposProcessados_ = t;
        const QString codigo = vendedor();
        const Currency pago = codigo.isEmpty() ? Currency() : comissao::pagoVendedor(c, codigo, dataI->date());
        mostrarPagos(pago, valores_.ComissaoLiq());
    });
    preencherGrade();
}

void T_frmComissIndValor::preencherGrade()
{
    const comissao::PorValores& p = valores_;
    const QStringList rotulos{QStringLiteral("Dinheiro R$:"),  QStringLiteral("Cheque R$:"),
                              QStringLiteral("Cartão R$:"),    QStringLiteral("Crediário R$:"),
                              QStringLiteral("Recebimento:"),  QStringLiteral("Financeira R$:"),
                              QStringLiteral("Devolução R$:"), QStringLiteral("TOTAIS R$:")};
    // Pairs of value and commission in the order of rotulos; the two lists are matched by index,
    // so a change in one needs the same change in the other. The last pair holds the totals.
    const std::vector<std::pair<Currency, Currency>> v{
        {p.Dinheiro, p.ComisDH},    {p.Cheque, p.ComisCH},
        {p.cartao, p.ComisCA},      {p.crediario, p.comisCR},
        {p.recebimento, p.ComisRC}, {p.financeira, p.comisFN},
        {p.devolucao, p.comisDV},   {p.ComissaoValor(), p.ComissaoLiq()}};
    Grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("VALORES R$")));
    Grid->setItem(0, 2, new QTableWidgetItem(QStringLiteral("COMISSÃO R$")));
    // Row 0 has the titles, so entry i goes to row i + 1 and the totals, i = 7, land in row 8, the
    // last of the nine. setItem deletes the item it replaces, so repeated calls leak nothing.
    for (int i = 0; i < 8; ++i) {
        Grid->setItem(i + 1, 0, new QTableWidgetItem(rotulos[i]));
        Grid->setItem(i + 1, 1, new QTableWidgetItem(v[i].first.format(u"##,##0.00")));
        Grid->setItem(i + 1, 2, new QTableWidgetItem(v[i].second.format(u"##,##0.00")));
    }
}

void T_frmComissIndValor::btImprimirClick()
{
    if (filial().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial!"), cbofilial);
        return;
    }
    if (cboVend->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um vendedor !"), cboVend);
        return;
    }
    ui::comErroMostrado([&] {
        comissao::visualizar(comissao::relatorioPorValores(comissao::cabecalhoDaSessao(dataI->date(), dataf->date()),
                                                           cboVend->currentText(), cbofilial->currentText(), valores_,
                                                           tipos()),
                             this);
    });
}

void T_frmComissIndValor::btPagarClick()
{
    ui::comErroMostrado([&] {
        // The remainder is passed as the text on the label, and the outcome text is kept in
        // mensagem.
        mensagem = comissao::pagarComissao(this, comissao::Beneficiario::Vendedor, vendedor(), lblRestante->text());
    });
}
