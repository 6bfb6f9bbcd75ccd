// The "Itens" page of the invoice entry: the item grid, the typing of an item (product by code, bar
// code or the product picker, its rates, the item CFOP), the change of an item's CFOP, its deletion,
// the CFOP of every item, another stored document added to the items, the import page, and the
// totals and weights kept after every change.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "invoices/NotaFiscal.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/screens/ImportacoesNota.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "products/Servicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

Connection& conexaoItens()
{
    return _dm6().ConnecDm6;
}

// The button is created without a parent; in Qt, adding it to a layout that belongs to a widget
// hands over its ownership. With foco false a click leaves the focus where it was, so the field
// being typed does not lose it and its exit check is not set off.
QPushButton* botaoItens(const QString& legenda, const QString& nome, bool foco = true)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    // Tool buttons of the page do not take the focus from the field being typed.
    if (!foco)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* edicaoItens(const QString& nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    return e;
}

// A price as the box shows it: two decimals, or four when it has them.
QString textoPrecoItem(const Currency& v)
{
    // Compares the price with itself rounded to cents: 12.5 is unchanged and shows as "12.50",
    // while 12.3456 rounds to 12.35, differs, and shows as "12.3456".
    return v.rounded(2) == v ? v.toString(2) : v.toString(4);
}

} // namespace

// Builds the page from top to bottom and connects the signals at the end, when the widgets they
// use exist. PageControl1 must already have been created, since two tabs are added to it here.
void T_frmNotaFiscal::montarItens()
{
    tsItens = new QWidget;
    auto* li = new QVBoxLayout(tsItens);

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    itens_ = new DataSetModel(this);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<DataSetModel::Column> colunas = {
        {QStringLiteral("codigo"), QStringLiteral("Cód.:")},
        {QStringLiteral("quantidade"), QStringLiteral("Qtd"), QStringLiteral("##0.000"), direita},
        {QStringLiteral("produto"), QStringLiteral("Descrição")},
        {QStringLiteral("preco"), QStringLiteral("Preço"), QStringLiteral("##0.00"), direita},
        {QStringLiteral("total"), QStringLiteral("Total"), QStringLiteral("##0.00"), direita},
        {QStringLiteral("icms"), QStringLiteral("Icms")},
        {QStringLiteral("cfop"), QStringLiteral("CFOP")},
        {QStringLiteral("tributacao"), QStringLiteral("Tributação")},
        {QStringLiteral("codigofiscal"), QStringLiteral("CF")},
        {QStringLiteral("aliquotaIPI"), QStringLiteral("IPI"), QStringLiteral("##0.00"), direita}};
    // Keeps the field names in column order, because ordenarItens turns a clicked column into a
    // field by its index. It has to run before the columns are moved into the model, which leaves
    // the vector without dependable contents.
    for (const auto& c : colunas)
        camposItens_ << c.field;
    itens_->setColumns(std::move(colunas));
    DBGrid1->setModel(itens_);
    ui::setupGrid(DBGrid1);
    li->addWidget(DBGrid1, 1);

    // --- the item entry ---
    grpitens = new QGroupBox(QStringLiteral("0 ítens na nota"));
    grpitens->setObjectName(QStringLiteral("grpitens"));
    auto* gi = new QGridLayout(grpitens);
    chkbarras = new QCheckBox(QStringLiteral("Cod. Barras"));
    chkbarras->setObjectName(QStringLiteral("chkbarras"));
    txtcodigo = edicaoItens(QStringLiteral("txtcodigo"));
    btProcuraProd = botaoItens(QStringLiteral("..."), QStringLiteral("btProcuraProd"), false);
    btProcuraProd->setToolTip(QStringLiteral("Procurar produto"));
    txtqtd = edicaoItens(QStringLiteral("txtqtd"));
    ui::campoNumerico(txtqtd, ui::TipoNumero::Decimal);
    txtpreco = edicaoItens(QStringLiteral("txtpreco"));
    ui::campoNumerico(txtpreco, ui::TipoNumero::Decimal);
    cboCFOPitem = new QComboBox;
    cboCFOPitem->setObjectName(QStringLiteral("cboCFOPitem"));
    cboCFOPitem->setEditable(true);
    // Editable with a read-only line: the operator can only pick from the list, while the code can
    // still put any text in the box with setEditText, such as the header's CFOP, which need not be
    // a list entry.
    cboCFOPitem->lineEdit()->setReadOnly(true);
    txtIcmsItem = edicaoItens(QStringLiteral("txtIcmsItem"));
    ui::campoNumerico(txtIcmsItem, ui::TipoNumero::Decimal);
    Label29 = new QLabel;
    Label29->setObjectName(QStringLiteral("Label29"));
    // This button does take the focus. Clicking it therefore makes the field being typed run its
    // exit check first, and btokClick begins by asking saidaRecusada whether that check refused
    // the value.
    btok = botaoItens(QStringLiteral("&OK"), QStringLiteral("btok"));
    // It must be able to take the focus, because saindo() recognises that the operator is leaving
    // by finding the focus on this button.
    btSairDigItens = botaoItens(QStringLiteral("Fechar"), QStringLiteral("btSairDigItens"));
    // Each box is wide enough for the value it takes (a 14-digit bar code, a quantity and a price with
    // their decimals, the CFOP with its description); the boxes stand on two lines so that none of them
    // is squeezed.
    const auto largura = [](QLineEdit* e, const char* exemplo) {
        // Measures the sample text in the box's own font, so the width follows the font in use;
        // the extra 16 pixels leave room for the frame and margins.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString::fromLatin1(exemplo)) + 16);
    };
    largura(txtcodigo, "78912345678901");
    largura(txtqtd, "999999.999");
    largura(txtpreco, "999999.99999");
    largura(txtIcmsItem, "99.99");
    txtIcmsItem->setMaximumWidth(txtIcmsItem->minimumWidth() + 20);
    cboCFOPitem->setMinimumContentsLength(40);
    // With this policy the width comes from the 40 characters set above, not from the entries, so
    // refilling the list in cboCFOPitemEnter does not make the form jump.
    cboCFOPitem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    gi->addWidget(chkbarras, 0, 0, 1, 2);
    gi->addWidget(new QLabel(QStringLiteral("Código:")), 1, 0);
    gi->addWidget(txtcodigo, 1, 1);
    gi->addWidget(btProcuraProd, 1, 2);
    gi->addWidget(new QLabel(QStringLiteral("Qtd:")), 1, 3);
    gi->addWidget(txtqtd, 1, 4);
    gi->addWidget(new QLabel(QStringLiteral("Preço:")), 1, 5);
    gi->addWidget(txtpreco, 1, 6);
    gi->addWidget(new QLabel(QStringLiteral("CFOP:")), 2, 0);
    gi->addWidget(cboCFOPitem, 2, 1, 1, 4);
    gi->addWidget(new QLabel(QStringLiteral("ICMS:")), 2, 5);
    gi->addWidget(txtIcmsItem, 2, 6);
    gi->addWidget(btok, 1, 7);
    gi->addWidget(btSairDigItens, 2, 7);
    // Column 8 holds no widget; it takes up the spare width so that the boxes stay together on the
    // left.
    gi->setColumnStretch(8, 1);
    gi->addWidget(Label29, 3, 1, 1, 7);
    // Qt needs both widgets of a pair in the same window, so the order is set after the layout has
    // taken them in. The "..." button is left out because it does not accept the focus.
    setTabOrder(chkbarras, txtcodigo);
    setTabOrder(txtcodigo, txtqtd);
    setTabOrder(txtqtd, txtpreco);
    setTabOrder(txtpreco, cboCFOPitem);
    setTabOrder(cboCFOPitem, txtIcmsItem);
    setTabOrder(txtIcmsItem, btok);
    setTabOrder(btok, btSairDigItens);
    li->addWidget(grpitens);

    // --- another stored document ---
    grpDoc = new QGroupBox(QStringLiteral("Incluir Cupom "));
    grpDoc->setObjectName(QStringLiteral("grpDoc"));
    grpDoc->setVisible(false);
    auto* gd = new QHBoxLayout(grpDoc);
    txtDoc = edicaoItens(QStringLiteral("txtDoc"));
    // Zero stands for "no document typed": txtDocExit lets it pass unchecked and BitBtn1Click asks
    // for a number.
    txtDoc->setText(QStringLiteral("0"));
    ui::campoNumerico(txtDoc, ui::TipoNumero::Inteiro);
    lblCOO = new QLabel;
    lblCOO->setObjectName(QStringLiteral("lblCOO"));
    BitBtn1 = botaoItens(QStringLiteral("Incluir"), QStringLiteral("BitBtn1"));
    gd->addWidget(new QLabel(QStringLiteral("Documento:")));
    gd->addWidget(txtDoc);
    gd->addWidget(lblCOO);
    gd->addWidget(BitBtn1);
    gd->addStretch();
    li->addWidget(grpDoc);

    // --- the item actions ---
    auto* acoes = new QHBoxLayout;
    SpeedButton5 = botaoItens(QStringLiteral("&Alterar/Novo Item"), QStringLiteral("SpeedButton5"), false);
    SpeedButton3 = botaoItens(QStringLiteral("CFOP do Cadastro"), QStringLiteral("SpeedButton3"), false);
    SpeedButton4 = botaoItens(QStringLiteral("CFOP do Cabecalho"), QStringLiteral("SpeedButton4"), false);
    SpeedButton1 = botaoItens(QStringLiteral("?"), QStringLiteral("SpeedButton1"), false);
    SpeedButton10 = botaoItens(QStringLiteral("?"), QStringLiteral("SpeedButton10"), false);
    spDoc = botaoItens(QStringLiteral("Incluir Itens de Outro Doc"), QStringLiteral("spDoc"), false);
    for (QPushButton* b : {SpeedButton5, SpeedButton3, SpeedButton4, SpeedButton1, spDoc, SpeedButton10})
        acoes->addWidget(b);
    acoes->addStretch();
    li->addLayout(acoes);
    PageControl1->addTab(tsItens, QStringLiteral("Itens"));

    // --- the import page (the imports open with their windows) ---
    auto* importacao = new QWidget;
    auto* lm = new QVBoxLayout(importacao);
    lm->addWidget(new QLabel(QStringLiteral("Clique para importar os itens de Entrada e Saída para imprimir a Nota "
                                            "Fiscal.")));
    btImportarEnt = botaoItens(QStringLiteral("&Imp.Entrada"), QStringLiteral("btImportarEnt"));
    btImportarSaida = botaoItens(QStringLiteral("&Imp.Saída"), QStringLiteral("btImportarSaida"));
    btnAjuste = botaoItens(QStringLiteral("Emitir NFe de Ajuste do Estoque"), QStringLiteral("btnAjuste"));
    for (QPushButton* b : {btImportarEnt, btImportarSaida, btnAjuste}) {
        // The import buttons start disabled. ligarImportacoes, called below with the window
        // itself, has to come after this loop because the buttons must exist by then.
        b->setEnabled(false);
        lm->addWidget(b);
    }
    lm->addStretch();
    PageControl1->addTab(importacao, QStringLiteral("Importação"));
    notas::ligarImportacoes(*this);

    // --- totals ---
    bruto = edicaoItens(QStringLiteral("bruto"));
    // Gross and net cannot be typed: SomarItens fills both from the items, and descontoExit works
    // out the net again when the discount changes.
    bruto->setEnabled(false);
    desconto = edicaoItens(QStringLiteral("desconto"));
    ui::campoNumerico(desconto, ui::TipoNumero::Decimal);
    liquido = edicaoItens(QStringLiteral("liquido"));
    liquido->setEnabled(false);
    txtIPI = edicaoItens(QStringLiteral("txtIPI"));
    // Hidden but in use: SomarItens stores the IPI total in this box and dadosNota reads it from
    // there for the invoice.
    txtIPI->setVisible(false);
    spSomarCalcular = botaoItens(QStringLiteral("Somar"), QStringLiteral("spSomarCalcular"), false);

    // btokClick and BitBtn1Click have no error handling around their whole body, so it is added
    // here at the connection. The other handlers connected directly wrap their own database work.
    connect(btok, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { btokClick(); }); });
    connect(btSairDigItens, &QPushButton::clicked, grpitens, &QWidget::hide);
    connect(btProcuraProd, &QPushButton::clicked, this, &T_frmNotaFiscal::btProcuraProdClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &T_frmNotaFiscal::SpeedButton5Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &T_frmNotaFiscal::AtualizarCFOPCadastro);
    connect(SpeedButton4, &QPushButton::clicked, this, &T_frmNotaFiscal::AtualizarCFOPCabecalho);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        aviso(QStringLiteral("ICMS para fora ou dentro do estado, automático de acordo com a unidade federativa do "
                             "cliente escolhido e se o produto estiver com classificação fiscal e ICMS diferenciado "
                             "for igual a Sim !"));
    });
    connect(SpeedButton10, &QPushButton::clicked, this,
            [this] { aviso(QStringLiteral("Repassa as aliquotas e CST de acordo com a regra pré-definida.")); });
    connect(spDoc, &QPushButton::clicked, this, &T_frmNotaFiscal::spDocClick);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { BitBtn1Click(); }); });
    connect(spSomarCalcular, &QPushButton::clicked, this, [this] {
        ui::comErroMostrado([this] {
            SomarItens();
            CalcularPesos();
        });
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmNotaFiscal::EditarItemSelecionado);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmNotaFiscal::ordenarItens);
}

void T_frmNotaFiscal::ordenarItens(int coluna)
{
    // The index comes from the header and is checked against the field list before it is used.
    // Column 3, for example, gives "preco".
    if (coluna < 0 || coluna >= camposItens_.size())
        return;
    // Sorting means reading the items again after the field has been stored, not rearranging the
    // rows already in the grid.
    ordemItens_ = camposItens_.at(coluna);
    ui::comErroMostrado([this] { AbrirItens(); });
    itens_->setColunaOrdenada(coluna);
}

// Gives the current row; with none current it falls back to the first row, 0, and to -1 when there
// are no items. Callers must rule out -1 before reading a field, as EditarItemSelecionado does.
int T_frmNotaFiscal::linhaItem() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (i.isValid())
        return i.row();
    return itens_->dataSet().isEmpty() ? -1 : 0;
}

// --- the product of the item ---

bool T_frmNotaFiscal::buscarProduto()
{
    Connection& c = conexaoItens();
    // produto_ is replaced even when nothing is found. It is then empty, which makes btokClick
    // look the code up again instead of adding the previous product.
    produto_ = notas::produtoDaFilial(c, sessaoAtual(), txtcodigo->text().trimmed(), chkbarras->isChecked());
    if (produto_.isEmpty())
        return false;
    notas::OpcoesItem o;
    o.usaPrecoCusto = chkUsaPrecoCusto->isChecked();
    o.geraIcms = chkGeraIcms->isChecked();
    o.tributacaoCFOP = TributacaoCFOP;
    o.comprador = comprador_;
    o.estadoFilial = estadoFilial();
    // The rate type of the previous look-up goes in here and the new one is stored after the
    // preparation, so the result for one product can depend on the one looked up before it.
    o.tipoAnterior = tipoaliquota;
    preparado_ = notas::prepararItem(c, produto_, o);
    tipoaliquota = preparado_.tipoaliquota;
    Label29->setText(preparado_.descricao);
    // The looked-up price and ICMS overwrite whatever was in the boxes. For that reason btokClick
    // repeats the look-up only when the code no longer matches; otherwise a price typed by the
    // operator would be lost.
    txtpreco->setText(textoPrecoItem(preparado_.preco));
    txtIcmsItem->setText(QString::number(preparado_.icmsItem));
    return true;
}

bool T_frmNotaFiscal::saindo() const
{
    // While a field is being left, Qt already reports the widget that receives the focus, so this
    // tells where the operator is going. It can be null, for instance when the focus goes to
    // another application, and that does not count as leaving.
    QWidget* destino = QApplication::focusWidget();
    return destino && (destino == btSair || destino == btSairDigItens);
}

void T_frmNotaFiscal::txtcodigoExit()
{
    if (saindo()) {
        // The code is emptied so that an unfinished one does not remain in the box when the entry
        // is opened again.
        txtcodigo->clear();
        return;
    }
    if (txtcodigo->text().trimmed().isEmpty())
        return;
    // Starts as true so that a look-up that failed with an error, already shown, is not followed
    // by a misleading "code not found".
    bool achou = true;
    ui::comErroMostrado([&] { achou = buscarProduto(); });
    // The exit checks on this page pass true as the last argument of recusar; the button clicks
    // leave it out. A code that is found clears recusaSaida_, so an earlier refusal does not block
    // the next click on OK.
    if (!achou)
        recusar(QStringLiteral("Código não encontrado !"), txtcodigo, u'C', true);
    else
        recusaSaida_.clear();
}

void T_frmNotaFiscal::btProcuraProdClick()
{
    if (!avulsa)
        return aviso(atencao() + QStringLiteral("Digitação de ítens apenas para nota fiscal avulsa."), u'C');
    ui::comErroMostrado([this] {
        // An empty optional or an empty result means that no product was chosen, and the boxes
        // stay as they were.
        const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
        if (!p || p->isEmpty())
            return;
        // The picker answers the register's code: the look-up that follows is by code.
        chkbarras->setChecked(false);
        txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
        cboCFOPitem->setEditText(
            p->field(0, saida() ? QStringLiteral("cfopsaida") : QStringLiteral("cfopentrada")).asString());
        // The code is only written here. The focus goes to its box so that leaving it runs the
        // usual look-up, which fills in the price and the rates.
        txtcodigo->setFocus();
    });
}

// --- the item CFOP ---

void T_frmNotaFiscal::cboCFOPitemEnter()
{
    // The list is read again on entry because it depends on whether the invoice is an exit ("S")
    // or an entry ("E").
    ui::comErroMostrado([this] {
        const DataSet ops =
            conexaoItens().select(QStringLiteral("select * from nfoperacao where tipo=:t limit 100"),
                                  {{QStringLiteral("t"), saida() ? QStringLiteral("S") : QStringLiteral("E")}});
        cboCFOPitem->clear();
        for (int i = 0; i < ops.recordCount(); ++i)
            cboCFOPitem->addItem(ops.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" ") +
                                 ops.field(i, QStringLiteral("descricao")).asString());
        // Filling an empty combo makes Qt select its first entry. The selection is removed so that
        // no CFOP is taken by accident, and the header's CFOP is offered instead.
        cboCFOPitem->setCurrentIndex(-1);
        cboCFOPitem->setEditText(cbocfop->text());
    });
    // The box shows the beginning of the text, the CFOP itself, with the whole text still selected.
    QTimer::singleShot(0, cboCFOPitem, [this] {
        // The zero timer runs this once the focus event is over, as Qt's own handling would
        // otherwise set the selection again. The selection is made backwards: for a text of 5
        // characters it starts at 5 with length -5, which leaves the cursor at 0 and the beginning
        // in view.
        QLineEdit* e = cboCFOPitem->lineEdit();
        if (cboCFOPitem->hasFocus())
            e->setSelection(int(e->text().size()), -int(e->text().size()));
        else
            e->setCursorPosition(0);
    });
}

// True means the field may be left; false means the value was refused and the operator was told. A
// value that passes also clears the mark of an earlier refusal.
bool T_frmNotaFiscal::cboCFOPitemExit()
{
    // Going to "Sair" or to the item group's "Fechar" checks nothing: the operator is leaving.
    if (saindo())
        return true;
    const QString semUf = notas::avisoDestinatarioSemUf(saida(), TxtEstado->text());
    if (!semUf.isEmpty()) {
        // Without the recipient's state there is nothing to compare the CFOP with, so the operator
        // is warned but not held in the field.
        aviso(semUf);
        recusaSaida_.clear();
        return true;
    }
    const QString r = notas::recusaCfopEstado(saida(), TxtEstado->text(), estadoFilial(), cboCFOPitem->currentText());
    if (!r.isEmpty()) {
        recusar(r, cboCFOPitem, u'I', true);
        return false;
    }
    recusaSaida_.clear();
    return true;
}

// --- OK, change and deletion ---

// Whether the field left by the click that runs a button refused its value: the click then does
// nothing more (the refusal was shown and the focus is back on the field).
bool T_frmNotaFiscal::saidaRecusada()
{
    // Reading the mark also removes it, so a refusal cancels one click and the next one works
    // normally.
    const bool recusada = !recusaSaida_.isEmpty();
    recusaSaida_.clear();
    return recusada;
}

// Serves two purposes chosen by acaoItem: with "alterar" it changes the CFOP of an existing item,
// otherwise it adds a new one. Both pass the same checks first, and the focus goes to the field
// that failed.
void T_frmNotaFiscal::btokClick()
{
    if (saidaRecusada())
        return;
    Connection& c = conexaoItens();
    const QString cfop = cboCFOPitem->currentText().trimmed();
    const Currency qtd = ui::valorDoCampo(txtqtd);
    const notas::RecusaItem r =
        notas::verificarItem(saida(), cfop, txtcodigo->text(), qtd, cbofinalidade->currentText().left(1));
    if (r.recusado()) {
        // The cast gives the conditional expression a common type, since a QComboBox pointer and a
        // QLineEdit pointer do not convert to each other.
        QWidget* campo = r.campo == notas::RecusaItem::Cfop     ? static_cast<QWidget*>(cboCFOPitem)
                         : r.campo == notas::RecusaItem::Codigo ? txtcodigo
                                                                : txtqtd;
        return recusar(r.texto, campo);
    }
    // The item's CFOP must fit the recipient's state even when its box was never left.
    const QString estado = notas::recusaCfopEstado(saida(), TxtEstado->text(), estadoFilial(), cfop);
    if (!estado.isEmpty())
        return recusar(estado, cboCFOPitem);

    if (acaoItem == QLatin1String("alterar")) {
        // Works on the key stored by EditarItemSelecionado, not on the row selected now. Quantity
        // and price were locked during the change, so the method returns without adding up the
        // totals again.
        notas::alterarCfopItem(c, sessaoAtual(), incAlterado_, cfop);
        grpitens->setVisible(false);
        AbrirItens();
        return;
    }
    // The product typed is the one looked up.
    if (produto_.isEmpty() ||
        (produto_.field(0, QStringLiteral("codigo")).asString() != txtcodigo->text().trimmed() &&
         produto_.field(0, QStringLiteral("codigobarras")).asString() != txtcodigo->text().trimmed())) {
        // Reached when the code was changed after the last look-up or was never looked up. The
        // price box is refilled by this call, and the item below takes the price from there.
        if (!buscarProduto())
            return recusar(QStringLiteral("Código não encontrado !"), txtcodigo, u'C');
    }
    // The warning depends on the grid being empty, so it comes with the first item and is not
    // repeated for those that follow.
    if (itens_->dataSet().isEmpty() && !operacao_.isEmpty() &&
        operacao_.field(0, QStringLiteral("codigo")).asString() == QLatin1String("6.101"))
        avisoCfop6101();
    notas::ItemNovo i;
    i.nrcontrole = nrControle_;
    i.produto = produto_;
    i.quantidade = qtd;
    i.preco = ui::valorDoCampo(txtpreco);
    i.icms = int(ui::valorDoCampo(txtIcmsItem).toDouble());
    i.tributacao = preparado_.tributacao;
    i.cfop = cfop;
    i.mvast = preparado_.mvast;
    // Without ICMS the rate is forced to zero, whatever the box shows, and the substitution rate
    // and the reductions keep the initial values of ItemNovo. The tax code and the mvast are
    // passed on in both cases.
    if (chkGeraIcms->isChecked()) {
        i.aliquotaICMSST = preparado_.aliquotaICMSST;
        i.reducaoICMS = preparado_.reducaoICMS;
        i.reducaoICMSST = preparado_.reducaoICMSST;
    } else {
        i.icms = 0;
    }
    i.complementar = cbofinalidade->currentText().startsWith(QLatin1Char('2'));
    notas::incluirItem(c, sessaoAtual(), i);
    // The control number moves on after the item has been stored, so an insertion that ends in an
    // error does not use one up.
    ++nrControle_;
    AbrirItens();
    grpitens->setTitle(QStringLiteral("Itens da nota: ") + QString::number(notas::itensNaNota(c, glb_ip)));
    // Runs after the insertion because the sums are read from the database, not from the grid. The
    // title above likewise shows a count made by the database.
    SomarItens();
    CalcularPesos();
    CalcularResumoTributos();
    txtcodigo->setFocus();
    txtcodigo->selectAll();
}

void T_frmNotaFiscal::SpeedButton5Click()
{
    if (!modificarItens)
        return aviso(QStringLiteral("ICFOP referenciado não é possível alterar ou incluir item."));
    // Items can be typed only on a stand-alone invoice; on the others the same button opens the
    // selected item for a change of CFOP.
    if (!avulsa)
        return EditarItemSelecionado();
    acaoItem = QStringLiteral("incluir");
    // The boxes are enabled again because EditarItemSelecionado locks them, and emptied so that no
    // value of the edited item ends up in the new one.
    for (QLineEdit* e : {txtcodigo, txtqtd, txtpreco}) {
        e->clear();
        e->setEnabled(true);
    }
    grpitens->setVisible(true);
    grpitens->setEnabled(true);
    txtcodigo->setFocus();
}

void T_frmNotaFiscal::EditarItemSelecionado()
{
    // The items of an invoice that refers to another document are not changed.
    if (!modificarItens)
        return aviso(QStringLiteral("ICFOP referenciado não é possível alterar ou incluir item."));
    const int linha = linhaItem();
    if (linha < 0)
        return;
    const DataSet& d = itens_->dataSet();
    // The key is kept apart from the grid, so a later change of selection or order does not
    // redirect the change to another item.
    incAlterado_ = d.field(linha, QStringLiteral("inc")).asInteger();
    grpitens->setVisible(true);
    grpitens->setEnabled(true);
    grpitens->raise();
    // The box proposes the CFOP of the header, not the one the item has now; pressing OK without
    // choosing another gives the item the header's CFOP.
    cboCFOPitem->setEditText(cbocfop->text());
    txtcodigo->setText(d.field(linha, QStringLiteral("codigo")).asString());
    txtqtd->setText(d.field(linha, QStringLiteral("quantidade")).asCurrency().toString(3));
    txtpreco->setText(textoPrecoItem(d.field(linha, QStringLiteral("preco")).asCurrency()));
    // Only the CFOP can be changed for an existing item, so the product, quantity and price are
    // shown but locked. SpeedButton5Click and spDocClick unlock them.
    for (QLineEdit* e : {txtcodigo, txtqtd, txtpreco})
        e->setEnabled(false);
    acaoItem = QStringLiteral("alterar");
    cboCFOPitem->setFocus();
}

void T_frmNotaFiscal::ExcluirItem()
{
    if (!avulsa)
        return aviso(atencao() + QStringLiteral(" Não é permitida a exclusão !"));
    if (itens_->dataSet().isEmpty())
        return recusar(atencao() + QStringLiteral(" Não existe nenhum ítem na grade!"), txtcodigo);
    if (!modificarItens)
        return recusar(atencao() + QStringLiteral("CFOP referenciado não é possível excluir item!"), txtcodigo);
    // Cannot be -1 here: the empty grid was turned away above, so with no row current the first
    // one is taken. The question names the product, which lets the operator see which item is
    // meant.
    const int linha = linhaItem();
    const DataSet& d = itens_->dataSet();
    if (!pergunta(QStringLiteral("Deseja Excluir ") + d.field(linha, QStringLiteral("produto")).asString() +
                  QStringLiteral(" ?")))
        return;
    // The key is copied before the deletion because d refers to the grid's own data, which
    // AbrirItens reads again.
    const qint64 inc = d.field(linha, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] {
        notas::excluirItem(conexaoItens(), sessaoAtual(), inc);
        AbrirItens();
        if (itens_->rowCount() > 0)
            DBGrid1->selectRow(0);
        SomarItens();
        CalcularPesos();
    });
}

void T_frmNotaFiscal::AtualizarCFOPCadastro()
{
    if (!pergunta(QStringLiteral("Atualizar o CFOP dos itens da venda de acordo com o cadastro de CFOP dos produtos")))
        return;
    ui::comErroMostrado([this] {
        // The last argument is true for an entry invoice and false for an exit.
        notas::cfopDoCadastro(conexaoItens(), sessaoAtual(), !saida());
        AbrirItens();
    });
}

void T_frmNotaFiscal::AtualizarCFOPCabecalho()
{
    if (!pergunta(QStringLiteral("Atualizar o CFOP dos itens com o CFOP do cabeçalho (CFOP único) ?")))
        return;
    ui::comErroMostrado([this] {
        // Writes the header's CFOP onto the work rows of this workstation, replacing what was set
        // item by item; hence the question first.
        notas::aplicarCfopItens(conexaoItens(), glb_ip, cbocfop->text());
        AbrirItens();
    });
}

// --- another stored document ---

void T_frmNotaFiscal::spDocClick()
{
    grpDoc->setVisible(!grpDoc->isVisible());
    for (QLineEdit* e : {txtcodigo, txtqtd, txtpreco})
        e->setEnabled(true);
    if (grpDoc->isVisible()) {
        txtDoc->setFocus();
        txtDoc->selectAll();
    }
}

void T_frmNotaFiscal::txtDocExit()
{
    QWidget* destino = QApplication::focusWidget();
    const qint64 doc = txtDoc->text().toLongLong();
    // Nothing is checked when the operator goes to generate or leave, or when the number is zero.
    // Text that is not a number also converts to zero.
    if (destino == btGerar || destino == btSair || doc == 0)
        return;
    // Starts as Incluido so that an error, already shown by the block below, is not followed by a
    // refusal message as well. This step only verifies the document and shows its COO; the items
    // are added by BitBtn1Click.
    notas::ResultadoInclusao r = notas::ResultadoInclusao::Incluido;
    QString coo;
    ui::comErroMostrado([&] { r = notas::verificarOutroDocumento(conexaoItens(), sessaoAtual(), doc, &coo); });
    if (r != notas::ResultadoInclusao::Incluido)
        return recusar(notas::mensagem(r), txtDoc, u'C', true);
    recusaSaida_.clear();
    lblCOO->setText(QStringLiteral("COO: ") + coo);
}

void T_frmNotaFiscal::BitBtn1Click()
{
    // The click moved the focus out of txtDoc, so its exit check has already run. If that refused
    // the document, the inclusion stops without a second message.
    if (saidaRecusada())
        return;
    const qint64 doc = txtDoc->text().toLongLong();
    if (txtDoc->text().trimmed().isEmpty() || doc == 0) {
        grpDoc->setVisible(false);
        return aviso(QStringLiteral("Preencha o número do documento a incluir ! !"));
    }
    const notas::ResultadoInclusao r = notas::incluirOutroDocumento(conexaoItens(), sessaoAtual(), doc);
    if (r != notas::ResultadoInclusao::Incluido)
        return recusar(notas::mensagem(r), txtDoc, u'C');
    // Including a document sets the header's CFOP, and from then on the item entry proposes this
    // one, since cboCFOPitemEnter copies the header.
    cbocfop->setText(QStringLiteral("5.929"));
    AbrirItens();
    SomarItens();
    CalcularPesos();
    // Stored once the items are in, because dadosNota passes this number on with the invoice. A
    // refused document returns earlier and leaves the old number in place.
    Documento = doc;
    aviso(QStringLiteral("Documento Incluído com sucesso ! !"));
    txtDoc->setText(QStringLiteral("0"));
    desconto->setEnabled(true);
    grpDoc->setVisible(false);
}

// --- totals and weights ---

void T_frmNotaFiscal::SomarItens()
{
    // The database rows decide the totals and the boxes only show them, so a discount or freight
    // typed in its box is replaced here. Any change to the items must be stored before this is
    // called.
    const notas::TotaisNota t = notas::somarItens(conexaoItens(), sessaoAtual());
    bruto->setText(t.bruto.toString());
    desconto->setText(t.desconto.toString());
    txtIPI->setText(t.ipi.toString());
    TotalFrete->setText(t.frete.toString());
    liquido->setText(t.liquido.toString());
}

void T_frmNotaFiscal::descontoExit()
{
    // Takes the discount off the gross on screen without going to the database: 100.00 less 10.00
    // shows 90.00. An empty discount box relies on valorDoCampo for its value.
    liquido->setText((Currency::fromString(bruto->text()) - ui::valorDoCampo(desconto)).toString());
}

void T_frmNotaFiscal::CalcularPesos()
{
    // A stand-alone invoice is weighed from the work rows. The others also need the number of the
    // source document and the table it is stored in, which is worked out from the document and the
    // current glb_data.
    const notas::PesosNota p = avulsa ? notas::calcularPesos(conexaoItens(), sessaoAtual())
                                      : notas::calcularPesos(conexaoItens(), sessaoAtual(), Documento,
                                                             notas::tabelaDoDocumento(documento_, glb_data));
    // Weights are shown with three decimals, 12.5 as "12.500", and dadosNota reads them back from
    // these boxes.
    txtPesoTransp->setText(p.bruto.toString(3));
    txtPesoLiqTransp->setText(p.liquido.toString(3));
}
