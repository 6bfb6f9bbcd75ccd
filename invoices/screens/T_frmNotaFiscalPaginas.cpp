// The payment, transport and observation pages of the invoice entry, with their controls at their
// starting values ("9 - Sem frete", one volume, one instalment), the complementary texts of the
// observation box and their register.

#include "core/DataModules.h"
#include "invoices/Registros.h"
#include "invoices/screens/T_frmInfoComplementarNF.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Creates the edit without a parent; the layout it is added to later hands it to its page, which
// then owns it. A maximo of 0 sets no limit and leaves Qt's default length. The starting value is
// passed before the limit, so a longer value would be cut to maximo.
QLineEdit* edicaoPagina(const QString& nome, int maximo = 0, const QString& valor = QString())
{
    auto* e = new QLineEdit(valor);
    e->setObjectName(nome);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// Passes 0 as the length so that the starting value is not cut; a caller that needs a limit sets
// it on the returned edit, as montarPaginas does for txtParcel and txtVolume.
QLineEdit* numeroPagina(const QString& nome, ui::TipoNumero tipo, const QString& valor = QString())
{
    QLineEdit* e = edicaoPagina(nome, 0, valor);
    ui::campoNumerico(e, tipo);
    return e;
}

// Text boxes of the transport page take upper case.
QLineEdit* maiusculasPagina(QLineEdit* e)
{
    ui::campoMaiusculo(e);
    // The same edit comes back, so the call can wrap edicaoPagina in a single expression.
    return e;
}

QPushButton* botaoPagina(const QString& legenda, const QString& nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    return b;
}

// With entries, a new list selects the first one by itself. Without entries nothing is selected,
// and an editable list starts with an empty text.
QComboBox* listaPagina(const QString& nome, const QStringList& itens = {}, bool editavel = false)
{
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(itens);
    c->setEditable(editavel);
    return c;
}

} // namespace

// Appends the three pages to PageControl1, which must already exist. The controls kept as members
// are read by other methods: SpeedButton9Click and CalcularResumoTributos take freight, insurance
// and expenses from the transport page, so the pages must be built before those run.
void T_frmNotaFiscal::montarPaginas()
{
    // --- payments ---
    tsPagamentos = new QWidget;
    auto* lp = new QVBoxLayout(tsPagamentos);
    auto* fp = new QGridLayout;
    txtDinheiro = numeroPagina(QStringLiteral("txtDinheiro"), ui::TipoNumero::Decimal, QStringLiteral("0.00"));
    txtCrediario = edicaoPagina(QStringLiteral("txtCrediario"), 0, QStringLiteral("0.00"));
    // Read-only blocks typing but not setText, so the program can still show an amount here. That
    // is why the edit needs no numeric input handling.
    txtCrediario->setReadOnly(true);
    txtParcel = numeroPagina(QStringLiteral("txtParcel"), ui::TipoNumero::Inteiro, QStringLiteral("1"));
    // Two characters end the number of instalments at 99.
    txtParcel->setMaxLength(2);
    btnAvista = botaoPagina(QStringLiteral("Lançar Valor a Vista"), QStringLiteral("btnAvista"));
    btnPrazo = botaoPagina(QStringLiteral("Á prazo"), QStringLiteral("btnPrazo"));
    btnOutros = botaoPagina(QStringLiteral("Outros"), QStringLiteral("btnOutros"));
    BitBtn2 = botaoPagina(QStringLiteral("Zerar Pagamentos"), QStringLiteral("BitBtn2"));
    // The ampersand makes Alt+A press this button.
    btnAlterarPgt = botaoPagina(QStringLiteral("&Alterar Pagamento"), QStringLiteral("btnAlterarPgt"));
    fp->addWidget(new QLabel(QStringLiteral("Dinheiro:")), 0, 0);
    fp->addWidget(txtDinheiro, 0, 1);
    fp->addWidget(btnAvista, 0, 2);
    fp->addWidget(new QLabel(QStringLiteral("Crediário / outros:")), 1, 0);
    fp->addWidget(txtCrediario, 1, 1);
    fp->addWidget(new QLabel(QStringLiteral("Parc.")), 1, 2);
    fp->addWidget(txtParcel, 1, 3);
    fp->addWidget(btnPrazo, 1, 4);
    fp->addWidget(btnOutros, 1, 5);
    lp->addLayout(fp);
    DBGrid4 = new QTableView;
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    // The form is given as parent because setModel does not take ownership of a model, unlike the
    // layouts, which pass the widgets on to their page.
    auto* pagamentos = new DataSetModel(this);
    pagamentos->setColumns({{QStringLiteral("sequencia"), QStringLiteral("Or")},
                            {QStringLiteral("tipopagamento"), QStringLiteral("Tip.Pgt")},
                            {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("##0.00"),
                             Qt::AlignRight | Qt::AlignVCenter},
                            {QStringLiteral("vencimento"), QStringLiteral("Vencimento")}});
    DBGrid4->setModel(pagamentos);
    ui::setupGrid(DBGrid4);
    // Tab moves on to the next control instead of walking through the cells.
    DBGrid4->setTabKeyNavigation(false);
    lp->addWidget(DBGrid4, 1);
    auto* bp = new QHBoxLayout;
    bp->addWidget(BitBtn2);
    bp->addWidget(btnAlterarPgt);
    bp->addStretch();
    lp->addLayout(bp);
    PageControl1->addTab(tsPagamentos, QStringLiteral("Pagamentos"));

    // --- transport ---
    auto* transporte = new QWidget;
    auto* ft = new QFormLayout(transporte);
    cbotipofrete = listaPagina(QStringLiteral("cbotipofrete"),
                               {QStringLiteral("0 - Por conta do emitente"),
                                QStringLiteral("1 - Por conta do destinatário/remetente"),
                                QStringLiteral("2 - Por conta de terceiros"), QStringLiteral("9 - Sem frete")});
    // The index is a position, not the freight code: code 9 is the fourth entry and so has index
    // 3. Code that needs the freight code must take it from the text.
    cbotipofrete->setCurrentIndex(3);
    // The carrier, CFOP and vehicle lists start empty but editable, so a text can be typed even
    // while they hold no entries.
    cboTransp = listaPagina(QStringLiteral("cboTransp"), {}, true);
    cfopTransp = listaPagina(QStringLiteral("cfopTransp"), {}, true);
    txtEndTransp = maiusculasPagina(edicaoPagina(QStringLiteral("txtEndTransp"), 60));
    txtCidTransp = maiusculasPagina(edicaoPagina(QStringLiteral("txtCidTransp"), 40));
    txtufPlaca = maiusculasPagina(edicaoPagina(QStringLiteral("txtufPlaca"), 2));
    txtufPlaca->setToolTip(QStringLiteral("UF da placa do veículo"));
    txtInscricaoT = maiusculasPagina(edicaoPagina(QStringLiteral("txtInscricaoT"), 20));
    cboVeic = listaPagina(QStringLiteral("cboVeic"), {}, true);
    // Eight characters hold a plate written with its hyphen, such as ABC-1234.
    txtplaca = maiusculasPagina(edicaoPagina(QStringLiteral("txtplaca"), 8));
    txtANTT = maiusculasPagina(edicaoPagina(QStringLiteral("txtANTT"), 30));
    // These three amounts go into the apportioning and the tax summary. Starting at 0.00 gives
    // those calculations a number to read before anything is typed.
    TotalFrete = numeroPagina(QStringLiteral("TotalFrete"), ui::TipoNumero::Decimal, QStringLiteral("0.00"));
    totalseguro = numeroPagina(QStringLiteral("totalseguro"), ui::TipoNumero::Decimal, QStringLiteral("0.00"));
    totaldespesas = numeroPagina(QStringLiteral("totaldespesas"), ui::TipoNumero::Decimal, QStringLiteral("0.00"));
    txtQtdTransp = numeroPagina(QStringLiteral("txtQtdTransp"), ui::TipoNumero::Inteiro, QStringLiteral("1"));
    txtEspecieTransp = maiusculasPagina(edicaoPagina(QStringLiteral("txtEspecieTransp"), 20));
    txtMarcaTransp = maiusculasPagina(edicaoPagina(QStringLiteral("txtMarcaTransp"), 20));
    txtNumeroTransp = numeroPagina(QStringLiteral("txtNumeroTransp"), ui::TipoNumero::Inteiro, QStringLiteral("1"));
    txtPesoTransp = numeroPagina(QStringLiteral("txtPesoTransp"), ui::TipoNumero::Decimal, QStringLiteral("0.000"));
    txtPesoLiqTransp =
        numeroPagina(QStringLiteral("txtPesoLiqTransp"), ui::TipoNumero::Decimal, QStringLiteral("0.000"));
    txtVolume = numeroPagina(QStringLiteral("txtVolume"), ui::TipoNumero::Inteiro, QStringLiteral("1"));
    txtVolume->setMaxLength(4);
    // A form row takes one field, so both weights and their unit labels share a nested layout that
    // goes into the row "Peso bruto".
    auto* pesos = new QHBoxLayout;
    pesos->addWidget(txtPesoTransp);
    pesos->addWidget(new QLabel(QStringLiteral(" KG   Líquido:")));
    pesos->addWidget(txtPesoLiqTransp);
    pesos->addWidget(new QLabel(QStringLiteral(" KG")));
    ft->addRow(QStringLiteral("Frete:"), cbotipofrete);
    SpeedButton6 = botaoPagina(QStringLiteral("..."), QStringLiteral("SpeedButton6"));
    SpeedButton6->setToolTip(QStringLiteral("Cadastro de transportadoras"));
    // Without a focus policy the button is skipped by Tab, and clicking it leaves the focus in the
    // control being edited.
    SpeedButton6->setFocusPolicy(Qt::NoFocus);
    auto* linhaTransp = new QHBoxLayout;
    linhaTransp->addWidget(cboTransp, 1);
    linhaTransp->addWidget(SpeedButton6);
    ft->addRow(QStringLiteral("Transportadora:"), linhaTransp);
    ft->addRow(QStringLiteral("CFOP:"), cfopTransp);
    ft->addRow(QStringLiteral("Endereço:"), txtEndTransp);
    ft->addRow(QStringLiteral("Cidade:"), txtCidTransp);
    ft->addRow(QStringLiteral("UF:"), txtufPlaca);
    ft->addRow(QStringLiteral("Inscrição:"), txtInscricaoT);
    ft->addRow(QStringLiteral("Veículo:"), cboVeic);
    ft->addRow(QStringLiteral("Placa:"), txtplaca);
    ft->addRow(QStringLiteral("ANTT:"), txtANTT);
    ft->addRow(QStringLiteral("Valor do frete:"), TotalFrete);
    ft->addRow(QStringLiteral("Seguro:"), totalseguro);
    ft->addRow(QStringLiteral("Outras despesas:"), totaldespesas);
    ft->addRow(QStringLiteral("Quantidade:"), txtQtdTransp);
    ft->addRow(QStringLiteral("Espécie:"), txtEspecieTransp);
    ft->addRow(QStringLiteral("Marca:"), txtMarcaTransp);
    ft->addRow(QStringLiteral("Numeração:"), txtNumeroTransp);
    ft->addRow(QStringLiteral("Peso bruto:"), pesos);
    ft->addRow(QStringLiteral("Volumes:"), txtVolume);
    PageControl1->addTab(transporte, QStringLiteral("Transporte"));

    // --- observations ---
    auto* observacoes = new QWidget;
    auto* lo = new QVBoxLayout(observacoes);
    auto* linhaInfo = new QHBoxLayout;
    // Stays empty here; CarregarInfoComplementar fills it when the page is shown. It is not
    // editable, so its text is always one of the entries or empty.
    cboInfoComplementar = listaPagina(QStringLiteral("cboInfoComplementar"));
    SpeedButton7 = botaoPagina(QStringLiteral("..."), QStringLiteral("SpeedButton7"));
    SpeedButton7->setToolTip(QStringLiteral("Informação complementar"));
    SpeedButton7->setFocusPolicy(Qt::NoFocus);
    linhaInfo->addWidget(new QLabel(QStringLiteral("Informação complementar:")));
    linhaInfo->addWidget(cboInfoComplementar, 1);
    linhaInfo->addWidget(SpeedButton7);
    lo->addLayout(linhaInfo);
    memObs = new QPlainTextEdit;
    memObs->setObjectName(QStringLiteral("memObs"));
    // Tab leaves the box instead of putting a tab character into the observation text.
    memObs->setTabChangesFocus(true);
    lo->addWidget(memObs, 1);
    auto* linhaObs = new QHBoxLayout;
    chkIncluiApelido = new QCheckBox(QStringLiteral("Incluir Fantasia / Apelido na observação "));
    chkIncluiApelido->setObjectName(QStringLiteral("chkIncluiApelido"));
    btObsPadrao = botaoPagina(QStringLiteral("Obs. padrão"), QStringLiteral("btObsPadrao"));
    linhaObs->addWidget(chkIncluiApelido);
    linhaObs->addStretch();
    linhaObs->addWidget(btObsPadrao);
    lo->addLayout(linhaObs);
    PageControl1->addTab(observacoes, QStringLiteral("Observações"));

    connect(SpeedButton7, &QPushButton::clicked, this, &T_frmNotaFiscal::SpeedButton7Click);
    // The page is recognised by its widget, not by its index, so adding or moving tabs does not
    // break the test. The query runs inside comErroMostrado because Qt does not support exceptions
    // that leave a slot.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, observacoes](int) {
        if (PageControl1->currentWidget() == observacoes)
            ui::comErroMostrado([this] { CarregarInfoComplementar(); });
    });
}

// Refills the list of complementary texts and keeps the current choice where it still exists. It
// runs each time the observations page is shown and after the dialog of SpeedButton7 closes, so
// changes made elsewhere appear without reopening the form.
void T_frmNotaFiscal::CarregarInfoComplementar()
{
    Connection& c = _dm6().ConnecDm6;
    // The texts are read before the list is cleared. If the query throws, the old entries and the
    // selection are still there.
    const DataSet textos = notas::textosComplementaresOuMensagem(
        c, _dm().ClientDataSetCf.field(0, QStringLiteral("msgnotafiscal")).asString());
    // The text is remembered rather than the index, because added or deleted rows would make the
    // same index point to another entry.
    const QString atual = cboInfoComplementar->currentText();
    cboInfoComplementar->clear();
    // An id of 7 with the description "Isento" becomes "7    -   Isento". The id stands first, so
    // it can be taken from the start of the text.
    for (int i = 0; i < textos.recordCount(); ++i)
        cboInfoComplementar->addItem(textos.field(i, QStringLiteral("id")).asString() + QStringLiteral("    -   ") +
                                     textos.field(i, QStringLiteral("descricao")).asString());
    // findText compares the whole entry and returns -1 when it is gone or its description was
    // changed; qMax then selects entry 0. With an empty list, index 0 does not exist and nothing
    // is selected.
    cboInfoComplementar->setCurrentIndex(qMax(0, cboInfoComplementar->findText(atual)));
}

void T_frmNotaFiscal::SpeedButton7Click()
{
    {
        // The inner block destroys the dialog before the list is read again. The result of
        // showModal is not looked at, so the reload happens however the dialog was closed.
        T_frmInfoComplementarNF f(this);
        f.showModal();
    }
    ui::comErroMostrado([this] { CarregarInfoComplementar(); });
}
