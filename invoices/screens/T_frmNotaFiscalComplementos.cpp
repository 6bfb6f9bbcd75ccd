// What the payment, transport and observation pages of the invoice entry do, and the panel of the
// referenced document of a complementary or adjustment invoice: the cash and instalment lines of a
// typed invoice, the freight type with the carrier and vehicle located by name (kept by their keys for
// the issue), the standard observation with the legal texts of the items' fiscal classes, and the key
// of an authorised NF-e found by the locator with the tax values of the complement.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/ComplementosNota.h"
#include "invoices/NotaFiscal.h"
#include "invoices/PagamentosNota.h"
#include "invoices/Servicos.h"
#include "invoices/TributosNota.h"
#include "invoices/screens/T_frmLocalizarNfe.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace compl_tela {

// The carrier, vehicle, CFOP and payment statements of these pages run on this one connection, so
// a grid reloaded after a change reads through the connection that wrote it.
Connection& conexaoCompl()
{
    return _dm6().ConnecDm6;
}

// Builds a named field without a parent; the layout that receives it gives it one, and with that
// its owner. A numeric field starts at "0.00" and is set up by campoNumerico, so valorDoCampo has
// a number to read before the user types anything.
QLineEdit* edicao(const QString& nome, bool numero = false)
{
    auto* e = new QLineEdit(numero ? QStringLiteral("0.00") : QString());
    e->setObjectName(nome);
    if (numero)
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
    return e;
}

QComboBox* caixaRef(const QString& nome, const QStringList& itens)
{
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(itens);
    // The width follows a minimum of 20 characters instead of the longest entry, so the long
    // descriptions of the tax situations do not stretch the panel.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(20);
    return c;
}

// Joins both lists of situacoesPisCofins, the one for true first. A code present in both would be
// listed twice, since nothing removes duplicates.
QStringList todosCstPisCofins()
{
    return notas::situacoesPisCofins(true) + notas::situacoesPisCofins(false);
}

// Reads the first row only. An empty set gives an empty text, so callers can use it on a carrier,
// vehicle or customer that was not found without testing first.
QString campoTexto(const DataSet& d, const char* coluna)
{
    return d.isEmpty() ? QString() : d.field(0, QLatin1String(coluna)).asString();
}

} // namespace compl_tela

using namespace compl_tela;

// Needs the payment, transport and observation widgets, PageControl1 and the payment page to exist
// already, because it enables and connects them; the referenced-document panel is the part it
// builds itself. It must run once per window: a second run would connect each button twice and add
// a second panel page.
void T_frmNotaFiscal::montarComplementos()
{
    // --- payments ---
    for (QPushButton* b : {btnAvista, btnPrazo, btnOutros, BitBtn2})
        b->setEnabled(true);
    // The external screens are optional callables. The button is enabled only when one is set,
    // because btnAlterarPgtClick calls it without testing; SpeedButton6 follows the same rule with
    // its own callable.
    btnAlterarPgt->setEnabled(bool(notas::telasExternas().alterarPagamentos));
    // The handlers that write to the database run inside comErroMostrado, because an exception
    // must not escape from a slot into Qt's event loop.
    connect(btnAvista, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { btnAvistaClick(); }); });
    connect(btnPrazo, &QPushButton::clicked, this,
            [this] { ui::comErroMostrado([this] { btnParceladoClick(QStringLiteral("CR")); }); });
    connect(btnOutros, &QPushButton::clicked, this,
            [this] { ui::comErroMostrado([this] { btnParceladoClick(QStringLiteral("OU")); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { BitBtn2Click(); }); });
    connect(btnAlterarPgt, &QPushButton::clicked, this, &T_frmNotaFiscal::btnAlterarPgtClick);
    // The payment grid is read again whenever its page becomes current, so it shows the work rows
    // as they are now and not as they were when the window opened.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tsPagamentos)
            ui::comErroMostrado([this] { AtualizarPagamentos(); });
    });

    // --- transport ---
    SpeedButton6->setEnabled(bool(notas::telasExternas().cadastroTransportadoras));
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { notas::telasExternas().cadastroTransportadoras(this); });
    // The activated signal comes from a choice of the user, not from setCurrentIndex in code. Code
    // that changes the freight type has to call HabilitarTransporte itself.
    connect(cbotipofrete, &QComboBox::activated, this, &T_frmNotaFiscal::cbotipofreteChange);
    // "9 - Sem frete" at start: the carrier's controls wait for another freight type.
    for (QWidget* w : std::initializer_list<QWidget*>{cboTransp, cfopTransp, txtEndTransp, txtCidTransp, txtInscricaoT,
                                                      cboVeic, txtplaca, txtufPlaca, TotalFrete, txtANTT, totalseguro,
                                                      totaldespesas})
        w->setEnabled(false);

    // --- observations ---
    chkIncluiApelido->setEnabled(true);
    btObsPadrao->setEnabled(true);
    connect(btObsPadrao, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { btObsPadraoClick(); }); });
    connect(chkIncluiApelido, &QCheckBox::clicked, this,
            [this] { ui::comErroMostrado([this] { chkIncluiApelidoClick(); }); });
    // Connected to activated and not to currentIndexChanged, so that refilling the list does not
    // put a text into the observations.
    connect(cboInfoComplementar, &QComboBox::activated, this, &T_frmNotaFiscal::cboInfoComplementarSelect);

    // --- the referenced document ---
    auto* painel = new QGroupBox(QStringLiteral("Notas e conhecimentos fiscais referenciados"));
    pnlNFeReferenciada = painel;
    pnlNFeReferenciada->setObjectName(QStringLiteral("pnlNFeReferenciada"));
    auto* lr = new QVBoxLayout(painel);
    auto* cab = new QHBoxLayout;
    rgNRefTipo = caixaRef(QStringLiteral("rgNRefTipo"),
                          {QStringLiteral("NF-e"), QStringLiteral("CT-e"), QStringLiteral("Nota Fiscal")});
    txtNFRefChaveAcesso = edicao(QStringLiteral("txtNFRefChaveAcesso"));
    txtNFRefChaveAcesso->setMaxLength(44);
    BtnNFRefBuscar = new QPushButton(QStringLiteral("Buscar chave"));
    BtnNFRefBuscar->setObjectName(QStringLiteral("BtnNFRefBuscar"));
    NFRefBtnFechar = new QPushButton(QStringLiteral("Fechar"));
    NFRefBtnFechar->setObjectName(QStringLiteral("NFRefBtnFechar"));
    cab->addWidget(new QLabel(QStringLiteral("Tipo Documento:")));
    cab->addWidget(rgNRefTipo);
    cab->addWidget(new QLabel(QStringLiteral("Chave de acesso:")));
    cab->addWidget(txtNFRefChaveAcesso, 1);
    cab->addWidget(BtnNFRefBuscar);
    cab->addWidget(NFRefBtnFechar);
    lr->addLayout(cab);
    auto* papel = new QHBoxLayout;
    txtNFRefUF = edicao(QStringLiteral("txtNFRefUF"));
    txtNFRefAnoMEs = edicao(QStringLiteral("txtNFRefAnoMEs"));
    txtNFRefCNPJ = edicao(QStringLiteral("txtNFRefCNPJ"));
    txtNFRefModelo = edicao(QStringLiteral("txtNFRefModelo"));
    txtNFRefSerie = edicao(QStringLiteral("txtNFRefSerie"));
    txtNFRefNumero = edicao(QStringLiteral("txtNFRefNumero"));
    auto* grupoPapel = new QWidget;
    // rgNRefTipoClick finds this group by its object name. With another name the search returns
    // null and the fields of the paper invoice would stay hidden.
    grupoPapel->setObjectName(QStringLiteral("grupoPapel"));
    grupoPapel->setLayout(papel);
    for (auto [rotulo, e] : {std::pair{"UF", txtNFRefUF}, std::pair{"Ano/Mês", txtNFRefAnoMEs},
                             std::pair{"CNPJ", txtNFRefCNPJ}, std::pair{"Modelo", txtNFRefModelo},
                             std::pair{"Série", txtNFRefSerie}, std::pair{"Número", txtNFRefNumero}}) {
        papel->addWidget(new QLabel(QString::fromUtf8(rotulo)));
        papel->addWidget(e);
        // Disabled here, and their group hidden below, to match the first entry of rgNRefTipo,
        // "NF-e", which is identified by its access key.
        e->setEnabled(false);
    }
    grupoPapel->setVisible(false);
    lr->addWidget(grupoPapel);
    pgNFRef = new QTabWidget;
    pgNFRef->setObjectName(QStringLiteral("pgNFRef"));
    // ICMS.
    auto* pi = new QWidget;
    auto* gi = new QGridLayout(pi);
    QStringList cstRef;
    // The code is the text before the first space. Two-character codes are kept, and of the
    // three-digit ones just those listed: an entry starting with "102 " stays, one starting with
    // "400 " is left out. The entry for 900 gets a shorter text.
    for (const QString& s : notas::situacoesIcms()) {
        const QString cod = s.section(QLatin1Char(' '), 0, 0);
        if (cod.size() == 2 || cod == QLatin1String("101") || cod == QLatin1String("102") ||
            cod == QLatin1String("103") || cod == QLatin1String("201") || cod == QLatin1String("202") ||
            cod == QLatin1String("203") || cod == QLatin1String("300") || cod == QLatin1String("500") ||
            cod == QLatin1String("900"))
            cstRef << (cod == QLatin1String("900") ? QStringLiteral("900 - Outros.") : s);
    }
    cboNFRefTributacao = caixaRef(QStringLiteral("cboNFRefTributacao"), cstRef);
    cboNFRefOrigem = caixaRef(QStringLiteral("cboNFRefOrigem"),
                              {QStringLiteral("0 - Nacional"), QStringLiteral("1 - Estrangeira - Importacao Direta"),
                               QStringLiteral("2 - Estrangeira - Adquirida mercado internamente")});
    cboNFRefModalidade = caixaRef(QStringLiteral("cboNFRefModalidade"),
                                  {QStringLiteral("0 - Margem Valor Agregado"), QStringLiteral("1 - Pauta (Valor)"),
                                   QStringLiteral("2 - Preco Tabelado Max.(Valor)"),
                                   QStringLiteral("3 - Valor da Operacao")});
    cboNFRef_Determinacao = caixaRef(
        QStringLiteral("cboNFRef_Determinacao"),
        {QStringLiteral("0 - Preco Tabelado ou Maximo Sugerido"), QStringLiteral("1 - Lista Negativa (Valor)"),
         QStringLiteral("2 - Lista Positiva (Valor)"), QStringLiteral("3 - Lista Neutra (Valor)"),
         QStringLiteral("4 - Margem Valor Agregado (%)"), QStringLiteral("5 - Pauta (Valor)")});
    txtNFRef_vProd = edicao(QStringLiteral("txtNFRef_vProd"), true);
    txtNFRef_pICMS = edicao(QStringLiteral("txtNFRef_pICMS"), true);
    txtNFRef_pRed = edicao(QStringLiteral("txtNFRef_pRed"), true);
    txtNFRef_pICMSST = edicao(QStringLiteral("txtNFRef_pICMSST"), true);
    txtNFRef_pRedST = edicao(QStringLiteral("txtNFRef_pRedST"), true);
    txtNFRef_MVAST = edicao(QStringLiteral("txtNFRef_MVAST"), true);
    txtNFRef_vBC = edicao(QStringLiteral("txtNFRef_vBC"), true);
    txtNFRef_vICMS = edicao(QStringLiteral("txtNFRef_vICMS"), true);
    txtNFRef_vBCST = edicao(QStringLiteral("txtNFRef_vBCST"), true);
    txtNFRef_vICMSST = edicao(QStringLiteral("txtNFRef_vICMSST"), true);
    int r = 0;
    // Places a label and its field in row r, which is captured by reference, so the caller moves
    // to the next row with ++r. Each pair takes two grid columns: col 0 uses columns 0 and 1, col
    // 1 uses 2 and 3. With r = 2 and col 1, "% ICMS:" lands in column 2 and its field in column 3.
    auto par = [&](QGridLayout* g, const char* rotulo, QWidget* w, int col) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo)), r, col * 2);
        g->addWidget(w, r, col * 2 + 1);
    };
    par(gi, "Tributação:", cboNFRefTributacao, 0);
    par(gi, "Origem:", cboNFRefOrigem, 1);
    ++r;
    par(gi, "Modalidade:", cboNFRefModalidade, 0);
    par(gi, "Determinação ST:", cboNFRef_Determinacao, 1);
    ++r;
    par(gi, "Valor dos Produtos - Somente para cálculos", txtNFRef_vProd, 0);
    par(gi, "% ICMS:", txtNFRef_pICMS, 1);
    ++r;
    par(gi, "% Redução:", txtNFRef_pRed, 0);
    par(gi, "% ICMS ST:", txtNFRef_pICMSST, 1);
    ++r;
    par(gi, "% Redução ST:", txtNFRef_pRedST, 0);
    par(gi, "% MVA ST:", txtNFRef_MVAST, 1);
    ++r;
    par(gi, "Base ICMS:", txtNFRef_vBC, 0);
    par(gi, "Valor ICMS:", txtNFRef_vICMS, 1);
    ++r;
    par(gi, "Base ICMS ST:", txtNFRef_vBCST, 0);
    par(gi, "Valor ICMS ST:", txtNFRef_vICMSST, 1);
    pgNFRef->addTab(pi, QStringLiteral("ICMS"));
    // PIS, COFINS and IPI have the same four fields, so one lambda builds each tab. The widget
    // pointers are taken by reference because the members are assigned here; before this call they
    // point to nothing usable. The order of the calls is the order of the tabs.
    auto contribuicao = [&](const QString& aba, QComboBox*& cst, const QString& nomeCst, QLineEdit*& p,
                            const QString& nomeP, QLineEdit*& v, const QString& nomeV, QLineEdit*& bc,
                            const QString& nomeBC, const QStringList& lista) {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        cst = caixaRef(nomeCst, lista);
        p = edicao(nomeP, true);
        v = edicao(nomeV, true);
        bc = edicao(nomeBC, true);
        f->addRow(QStringLiteral("CST:"), cst);
        f->addRow(QStringLiteral("Base de cálculo:"), bc);
        f->addRow(QStringLiteral("Alíquota:"), p);
        f->addRow(QStringLiteral("Valor:"), v);
        pgNFRef->addTab(w, aba);
    };
    contribuicao(QStringLiteral("PIS"), cboNFRef_cstPIS, QStringLiteral("cboNFRef_cstPIS"), txtNFRef_pPis,
                 QStringLiteral("txtNFRef_pPis"), txtNFRef_vPIS, QStringLiteral("txtNFRef_vPIS"), txtNFRef_vBCPIS,
                 QStringLiteral("txtNFRef_vBCPIS"), todosCstPisCofins());
    contribuicao(QStringLiteral("COFINS"), cboNFRef_cstCOFINS, QStringLiteral("cboNFRef_cstCOFINS"), txtNFRef_pCOFINS,
                 QStringLiteral("txtNFRef_pCOFINS"), txtNFRef_vCOFINS, QStringLiteral("txtNFRef_vCOFINS"),
                 txtNFRef_vBCCOFINS, QStringLiteral("txtNFRef_vBCCOFINS"), todosCstPisCofins());
    contribuicao(QStringLiteral("IPI"), cboNFRef_cstIPI, QStringLiteral("cboNFRef_cstIPI"), txtNFRef_pIPI,
                 QStringLiteral("txtNFRef_pIPI"), txtNFRef_vIPI, QStringLiteral("txtNFRef_vIPI"), txtNFRef_vBCIPI,
                 QStringLiteral("txtNFRef_vBCIPI"), notas::situacoesIpi());
    lr->addWidget(pgNFRef);
    // The panel opens as a page of its own, "Documento referenciado", which scrolls: opened below the
    // pages it made the window taller than the screen, with its buttons and last fields out of reach.
    rolagemReferenciada_ = new QScrollArea;
    rolagemReferenciada_->setObjectName(QStringLiteral("rolagemReferenciada"));
    rolagemReferenciada_->setFrameShape(QFrame::NoFrame);
    rolagemReferenciada_->setWidgetResizable(true);
    rolagemReferenciada_->setWidget(pnlNFeReferenciada);
    PageControl1->addTab(rolagemReferenciada_, QStringLiteral("Documento referenciado"));
    // The page is added once and then hidden, not created on demand, so its fields exist and keep
    // their contents while it is closed. mostrarReferenciada switches both the tab and the panel,
    // which is why both are hidden here.
    PageControl1->setTabVisible(PageControl1->indexOf(rolagemReferenciada_), false);
    pnlNFeReferenciada->setVisible(false);

    connect(rgNRefTipo, &QComboBox::activated, this, &T_frmNotaFiscal::rgNRefTipoClick);
    connect(BtnNFRefBuscar, &QPushButton::clicked, this, &T_frmNotaFiscal::BtnNFRefBuscarClick);
    connect(NFRefBtnFechar, &QPushButton::clicked, this, [this] { mostrarReferenciada(false); });
    // Connected after the four tabs were added: the first addTab already changes the current tab,
    // and CalcularReferenciados reads fields of all of them, which would not exist yet. From then
    // on, changing tab refreshes the calculated values.
    connect(pgNFRef, &QTabWidget::currentChanged, this, &T_frmNotaFiscal::CalcularReferenciados);
}

// --- payments ---

void T_frmNotaFiscal::AtualizarPagamentos()
{
    // The cast is unchecked, so DBGrid4 must have a DataSetModel before the first reload. The rows
    // are those of this workstation, selected by glb_ip.
    auto* m = static_cast<DataSetModel*>(DBGrid4->model());
    m->setDataSet(notas::pagamentos(conexaoCompl(), glb_ip));
}

namespace compl_tela {

// Gives the code and name written on the payment lines. A codfornecedor that is blank or "0" means
// a customer; with "37", for example, the line carries code "0" and the name shown in txtNome.
notas::Pagador pagador(const T_frmNotaFiscal& f)
{
    // A supplier as recipient has no customer code to carry.
    if (f.codfornecedor.trimmed() != QLatin1String("0") && !f.codfornecedor.trimmed().isEmpty())
        return {QStringLiteral("0"), f.txtNome->text()};
    return {f.txtcodCliente->text(), f.txtNome->text()};
}

} // namespace compl_tela

// Records the cash part and leaves the rest in restante for the instalments. The cash button then
// stays disabled until BitBtn2Click clears the payments, so the same amount is not recorded by a
// second click.
void T_frmNotaFiscal::btnAvistaClick()
{
    const Currency dinheiro = ui::valorDoCampo(txtDinheiro);
    // Without an amount nothing is written and the buttons keep their state.
    if (dinheiro.isZero()) {
        txtDinheiro->setFocus();
        return;
    }
    btnPrazo->setEnabled(true);
    btnAvista->setEnabled(false);
    const Currency total = ui::valorDoCampo(liquido);
    // Cash that covers the net total leaves nothing to pay in instalments. With a total of 150.00,
    // an entry of 150.00 or 200.00 disables btnPrazo, while 50.00 leaves it enabled.
    if (dinheiro >= total)
        btnPrazo->setEnabled(false);
    const Currency lancado =
        notas::lancarAVista(conexaoCompl(), glb_ip, glb_operador, dinheiro, total, pagador(*this));
    // The field shows the amount lancarAVista returned, not the one typed, and restante is taken
    // from the same amount. With a total of 150.00 and 50.00 recorded, restante becomes 100.00.
    txtDinheiro->setText(lancado.toString(2));
    AtualizarPagamentos();
    restante = total - lancado;
    // Entering this field makes focoComplementos fill it with liquido less txtDinheiro, so
    // txtDinheiro must already hold the recorded amount for the proposal to agree with restante.
    txtCrediario->setFocus();
}

// Splits restante into instalments of the given type. What was typed in txtCrediario does not
// count: it is replaced by restante before anything is written.
void T_frmNotaFiscal::btnParceladoClick(const QString& tipo)
{
    txtCrediario->setText(restante.toString(2));
    btnPrazo->setEnabled(false);
    if (restante.isZero()) {
        txtCrediario->setFocus();
        return;
    }
    // An empty or 0 count is one instalment.
    const int n = qMax(1, txtParcel->text().trimmed().toInt());
    // The count really used is written back. Text that is not a whole number converts to 0 and a
    // negative count is below 1, so both end as 1, like an empty field.
    txtParcel->setText(QString::number(n));
    notas::lancarParcelas(conexaoCompl(), glb_ip, glb_operador, tipo, restante, n, pagador(*this),
                          QDate::currentDate());
    AtualizarPagamentos();
}

// Deletes the payments of this workstation and returns the page to its starting point: the whole
// net total is open again and both buttons can be used.
void T_frmNotaFiscal::BitBtn2Click()
{
    notas::zerarPagamentos(conexaoCompl(), glb_ip);
    restante = ui::valorDoCampo(liquido);
    txtDinheiro->setText(QStringLiteral("0.00"));
    txtCrediario->setText(QStringLiteral("0.00"));
    btnAvista->setEnabled(true);
    btnPrazo->setEnabled(true);
    AtualizarPagamentos();
    // The focus comes last because entering txtDinheiro proposes liquido less txtCrediario. With a
    // net total of 150.00 and the instalment field just set to 0.00, the cash field then shows
    // 150.00.
    txtDinheiro->setFocus();
}

void T_frmNotaFiscal::btnAlterarPgtClick()
{
    notas::telasExternas().alterarPagamentos(this);
    // The external screen may have changed the rows, so the grid is read again. This slot is
    // connected directly, hence the error handling here and not at the connection.
    ui::comErroMostrado([this] { AtualizarPagamentos(); });
}

// --- transport ---

void T_frmNotaFiscal::cbotipofreteChange()
{
    // The choice depends on the first character of the entry, so the texts of the freight list
    // must keep their leading code.
    HabilitarTransporte(!cbotipofrete->currentText().startsWith(QLatin1Char('9')));
}

// Enabling leaves the contents alone. Disabling also empties the fields, so that data of a carrier
// typed earlier does not remain on an invoice without freight.
void T_frmNotaFiscal::HabilitarTransporte(bool ligar)
{
    const std::initializer_list<QWidget*> controles = {cboTransp, cfopTransp, txtEndTransp, txtCidTransp,
                                                       txtInscricaoT, cboVeic, txtplaca, txtufPlaca,
                                                       TotalFrete, txtANTT, totalseguro, totaldespesas};
    for (QWidget* w : controles)
        w->setEnabled(ligar);
    if (ligar)
        return;
    for (QComboBox* c : {cboTransp, cfopTransp, cboVeic})
        c->setEditText(QString());
    // This list is longer than the one above: volume, quantity, kind, mark, number and weights are
    // emptied too, although their enabled state is not touched here.
    for (QLineEdit* e : {txtEndTransp, txtCidTransp, txtInscricaoT, txtplaca, txtufPlaca, txtANTT, txtVolume,
                         txtQtdTransp, txtEspecieTransp, txtMarcaTransp, txtNumeroTransp, txtPesoTransp,
                         txtPesoLiqTransp})
        e->clear();
    for (QLineEdit* e : {TotalFrete, totalseguro, totaldespesas})
        e->setText(QStringLiteral("0.00"));
    // The rows located by name are forgotten along with the texts, since their keys and not the
    // texts identify the carrier and vehicle.
    transportadora_ = DataSet();
    veiculo_ = DataSet();
}

// The list is read on each entry, so a carrier registered while the window is open appears without
// reopening it.
void T_frmNotaFiscal::cboTranspEnter()
{
    ui::comErroMostrado([this] {
        const QString atual = cboTransp->currentText();
        const DataSet t = notas::transportadoras(conexaoCompl());
        cboTransp->clear();
        for (int i = 0; i < t.recordCount(); ++i)
            cboTransp->addItem(t.field(i, QStringLiteral("fantasia")).asString());
        // clear() empties the edit text and the first addItem selects that entry, so the name
        // present before must be put back. Otherwise merely passing through the field would change
        // the carrier.
        cboTransp->setEditText(atual);
    });
}

void T_frmNotaFiscal::cboTranspExit()
{
    // When the name is still that of the carrier already located, nothing is read again, and the
    // address, state or CFOP corrected by hand after the first search survive.
    const QString nome = cboTransp->currentText().trimmed();
    if (nome == campoTexto(transportadora_, "fantasia") && !transportadora_.isEmpty())
        return;
    // A carrier retyped to another name forgets the one located before, and its vehicle.
    transportadora_ = DataSet();
    veiculo_ = DataSet();
    if (nome.isEmpty())
        return;
    DataSet t;
    if (!ui::comErroMostrado([&] { t = notas::transportadoraPorNome(conexaoCompl(), nome); }))
        return;
    // After this message transportadora_ stays empty, so cboVeicEnter sends the focus back to the
    // carrier until one is found.
    if (t.isEmpty())
        return aviso(QStringLiteral("Transportadora não encontrada !"), u'C');
    // This is a warning and not a refusal: the carrier is still accepted and its fields are
    // filled.
    if (campoTexto(t, "cnpj").trimmed().isEmpty())
        aviso(QStringLiteral("CNPJ da transpotadora não foi informado no cadastro da mesma, nesse caso, as "
                             "informações referentes ao transportador na NF-e serão omitidas."),
              u'I');
    txtEndTransp->setText(campoTexto(t, "endereco"));
    txtInscricaoT->setText(campoTexto(t, "inscricao"));
    txtCidTransp->setText(campoTexto(t, "cidade"));
    txtufPlaca->setText(campoTexto(t, "estado"));
    // Replaces whatever CFOP was there, but just when a carrier is newly located. A different
    // choice made afterwards stays as long as the carrier's name does not change.
    cfopTransp->setEditText(QStringLiteral("5.353"));
    transportadora_ = t;
}

// Lists the operations of the invoice's direction, "S" when saida() is true and "E" otherwise. It
// is evaluated on each entry, so a change of direction in the header is followed.
void T_frmNotaFiscal::cfopTranspEnter()
{
    ui::comErroMostrado([this] {
        const QString atual = cfopTransp->currentText();
        const DataSet ops = conexaoCompl().select(
            QStringLiteral("select * from nfoperacao where tipo=:t order by codigo"),
            {{QStringLiteral("t"), saida() ? QStringLiteral("S") : QStringLiteral("E")}});
        cfopTransp->clear();
        for (int i = 0; i < ops.recordCount(); ++i)
            cfopTransp->addItem(ops.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                                ops.field(i, QStringLiteral("descricao")).asString());
        cfopTransp->setEditText(atual);
    });
}

// Vehicles are listed by the key of the located carrier, so without a carrier there is nothing to
// list and the focus returns to cboTransp.
void T_frmNotaFiscal::cboVeicEnter()
{
    if (transportadora_.isEmpty()) {
        cboTransp->setFocus();
        return;
    }
    ui::comErroMostrado([this] {
        const QString atual = cboVeic->currentText();
        const DataSet v =
            notas::veiculos(conexaoCompl(), transportadora_.field(0, QStringLiteral("inc")).asInteger());
        cboVeic->clear();
        for (int i = 0; i < v.recordCount(); ++i)
            cboVeic->addItem(v.field(i, QStringLiteral("veiculo")).asString());
        cboVeic->setEditText(atual);
    });
}

// Looks the typed vehicle up under the located carrier and keeps its row. Plate and ANTT are
// filled from the register only when it is found.
void T_frmNotaFiscal::cboVeicExit()
{
    const QString nome = cboVeic->currentText().trimmed();
    // The name is not checked when the focus went to "Sair", when it is empty or when no carrier
    // is located. Of these, an empty name also drops the vehicle kept before and lifts an earlier
    // refusal; otherwise a user who gave up on the vehicle would remain blocked.
    if (QApplication::focusWidget() == btSair || nome.isEmpty() || transportadora_.isEmpty()) {
        if (nome.isEmpty()) {
            veiculo_ = DataSet();
            recusaSaida_.clear();
        }
        return;
    }
    DataSet v;
    if (!ui::comErroMostrado([&] {
            v = notas::veiculoPorNome(conexaoCompl(), transportadora_.field(0, QStringLiteral("inc")).asInteger(),
                                      nome);
        }))
        return;
    if (v.isEmpty()) {
        veiculo_ = DataSet();
        // The last argument marks a refusal on leaving the field, which also holds back the click
        // that took the focus away. It stays recorded in recusaSaida_ until a registered vehicle
        // or an empty name clears it.
        recusar(QStringLiteral("Veículo não está cadastrado!"), cboVeic, u'I', true);
        return;
    }
    recusaSaida_.clear();
    txtplaca->setText(campoTexto(v, "placa"));
    txtANTT->setText(campoTexto(v, "ANTT"));
    veiculo_ = v;
}

// --- observations ---

void T_frmNotaFiscal::btObsPadraoClick()
{
    // Starts from an empty text, so anything typed or added before is replaced. The legal texts
    // come first and the standard message after them; a typed invoice looks up its laws with
    // document 0, whatever Documento holds.
    memObs->clear();
    IncluirLeiRodape(QString::number(avulsa ? 0 : Documento));
    const QString msg = _dm().ClientDataSetCf.isEmpty()
                            ? QString()
                            : _dm().ClientDataSetCf.field(0, QStringLiteral("msgnotafiscal")).asString();
    if (!msg.isEmpty())
        memObs->appendPlainText(msg);
}

void T_frmNotaFiscal::IncluirLeiRodape(const QString& documento)
{
    // Spaces around the state and letter case do not matter: " sp" and "SP" are the same state.
    // The recipient must be filled in before, since an empty state does not match the branch's.
    const bool mesmoEstado = TxtEstado->text().trimmed().toUpper() == estadoFilial().trimmed().toUpper();
    for (const QString& lei : notas::leisRodape(conexaoCompl(), glb_ip, documento, mesmoEstado))
        memObs->appendPlainText(lei);
}

// Each time the box is checked a line is appended; unchecking it does not remove the line. If the
// customer is not found, the line has the label alone.
void T_frmNotaFiscal::chkIncluiApelidoClick()
{
    if (!chkIncluiApelido->isChecked())
        return;
    const DataSet cli = notas::cliente(conexaoCompl(), txtcodCliente->text());
    memObs->appendPlainText(QStringLiteral("Nome Fantasia: ") + campoTexto(cli, "apelido"));
}

void T_frmNotaFiscal::cboInfoComplementarSelect()
{
    // The first eight characters of the entry are dropped, so "1234567 Texto" contributes "Texto"
    // and an entry of eight characters or fewer contributes nothing. The text goes in front of the
    // existing one with no line break between them.
    memObs->setPlainText(cboInfoComplementar->currentText().mid(8) + memObs->toPlainText());
}

// --- the referenced document ---

void T_frmNotaFiscal::rgNRefTipoClick()
{
    // The fields of both kinds of identification are cleared, so no key remains next to the data
    // of a paper invoice or the reverse. Choosing the same entry again clears them as well.
    for (QLineEdit* e :
         {txtNFRefChaveAcesso, txtNFRefUF, txtNFRefAnoMEs, txtNFRefCNPJ, txtNFRefModelo, txtNFRefSerie, txtNFRefNumero})
        e->clear();
    // Entries 0 and 1, "NF-e" and "CT-e", are identified by the access key; entry 2, "Nota
    // Fiscal", by state, period, CNPJ, model, series and number. The order of the list matters
    // here.
    const bool chave = rgNRefTipo->currentIndex() < 2;
    txtNFRefChaveAcesso->setEnabled(chave);
    BtnNFRefBuscar->setEnabled(chave);
    for (QLineEdit* e : {txtNFRefUF, txtNFRefAnoMEs, txtNFRefCNPJ, txtNFRefModelo, txtNFRefSerie, txtNFRefNumero})
        e->setEnabled(!chave);
    if (QWidget* papel = pnlNFeReferenciada->findChild<QWidget*>(QStringLiteral("grupoPapel")))
        papel->setVisible(!chave);
}

void T_frmNotaFiscal::BtnNFRefBuscarClick()
{
    QString chave;
    {
        // The inner block copies the key out and destroys the locator before the connection is
        // closed below.
        T_frmLocalizarNfe f(this);
        f.showModal();
        chave = f.chaveEscolhida();
    }
    _dmNFe().ConnecDmNFE.close();
    // Whatever the locator returned replaces the key, an empty text included. The fields of the
    // paper invoice get neutral values, because the key now identifies the document.
    txtNFRefChaveAcesso->setText(chave);
    for (QLineEdit* e : {txtNFRefUF, txtNFRefSerie, txtNFRefNumero, txtNFRefModelo, txtNFRefAnoMEs})
        e->setText(QStringLiteral("0"));
    txtNFRefCNPJ->clear();
}

// Gathers the typed values, lets calcularReferenciados work them out and writes the results back.
// The base of ICMS is a result, while those of IPI, PIS and COFINS are typed and read here. A
// value typed into a result field is overwritten at the next calculation.
void T_frmNotaFiscal::CalcularReferenciados()
{
    notas::ValoresReferenciados v;
    v.tributacao = cboNFRefTributacao->currentText();
    v.vProd = ui::valorDoCampo(txtNFRef_vProd);
    v.pICMS = ui::valorDoCampo(txtNFRef_pICMS);
    v.MVAST = ui::valorDoCampo(txtNFRef_MVAST);
    v.pICMSST = ui::valorDoCampo(txtNFRef_pICMSST);
    v.vBCIPI = ui::valorDoCampo(txtNFRef_vBCIPI);
    v.pIPI = ui::valorDoCampo(txtNFRef_pIPI);
    v.vBCPIS = ui::valorDoCampo(txtNFRef_vBCPIS);
    v.pPis = ui::valorDoCampo(txtNFRef_pPis);
    v.vBCCOFINS = ui::valorDoCampo(txtNFRef_vBCCOFINS);
    v.pCOFINS = ui::valorDoCampo(txtNFRef_pCOFINS);
    const notas::TributosReferenciadosCalculados r = notas::calcularReferenciados(v);
    txtNFRef_vBC->setText(r.vBC.toString(2));
    txtNFRef_vICMS->setText(r.vICMS.toString(2));
    txtNFRef_vIPI->setText(r.vIPI.toString(2));
    txtNFRef_vPIS->setText(r.vPIS.toString(2));
    txtNFRef_vCOFINS->setText(r.vCOFINS.toString(2));
    // Without ST the two fields keep what they held; they are not set to zero.
    if (r.comST) {
        txtNFRef_vBCST->setText(r.vBCST.toString(2));
        txtNFRef_vICMSST->setText(r.vICMSST.toString(2));
    }
}

// The enter and exit handlers of these pages; true when the event was taken.
void T_frmNotaFiscal::mostrarReferenciada(bool mostrar)
{
    // The position is looked up by widget, not by a fixed number, so pages added before this one
    // do no harm. Closing the panel leads back to the first page, whichever was current.
    const int pagina = PageControl1->indexOf(rolagemReferenciada_);
    PageControl1->setTabVisible(pagina, mostrar);
    pnlNFeReferenciada->setVisible(mostrar);
    PageControl1->setCurrentIndex(mostrar ? pagina : 0);
}

// Returns true when one of the branches handled the widget, and false so that the caller can go on
// with fields of other pages. The entry handlers that may fail and do not catch errors themselves
// are wrapped here.
bool T_frmNotaFiscal::focoComplementos(QObject* w, bool entra)
{
    if (entra) {
        // Cash and instalments complete each other up to the net total. With liquido 200.00 and
        // 80.00 in txtCrediario, entering txtDinheiro proposes 120.00, and entering txtCrediario
        // afterwards gives 80.00 again. Entering txtParcel shows restante instead, the amount that
        // btnParceladoClick will split.
        if (w == txtDinheiro)
            txtDinheiro->setText((ui::valorDoCampo(liquido) - ui::valorDoCampo(txtCrediario)).toString(2));
        else if (w == txtCrediario)
            txtCrediario->setText((ui::valorDoCampo(liquido) - ui::valorDoCampo(txtDinheiro)).toString(2));
        else if (w == txtParcel)
            txtCrediario->setText(restante.toString(2));
        else if (w == cboTransp)
            cboTranspEnter();
        else if (w == cfopTransp)
            cfopTranspEnter();
        else if (w == cboVeic)
            cboVeicEnter();
        else if (w == cboCfopAlteracao)
            ui::comErroMostrado([this] { cboCfopAlteracaoEnter(); });
        else if (w == ItensNfeCSTPIS || w == ItensNfeCSTCOFINS)
            cstContribuicaoEnter(w == ItensNfeCSTPIS);
        else if (w == txtNFRef_vBC || w == txtNFRef_vICMS || w == txtNFRef_vBCST || w == txtNFRef_vICMSST ||
                 w == txtNFRef_vIPI || w == txtNFRef_vCOFINS || w == txtNFRef_vPIS)
            CalcularReferenciados();
        else
            return false;
        return true;
    }
    // On leaving, the plate loses its hyphens, so "ABC-1234" becomes "ABC1234". The volume warning
    // appears for the exact text "0" and changes nothing; another volume counts as not handled and
    // returns false.
    if (w == cboTransp)
        cboTranspExit();
    else if (w == cboVeic)
        cboVeicExit();
    else if (w == txtplaca)
        txtplaca->setText(txtplaca->text().remove(QLatin1Char('-')));
    else if (w == txtVolume && txtVolume->text().trimmed() == QLatin1String("0"))
        aviso(QStringLiteral("Com o valor de volume igual a 0, a informação referente a volumes não sairá na NF-e!"));
    else
        return false;
    return true;
}
