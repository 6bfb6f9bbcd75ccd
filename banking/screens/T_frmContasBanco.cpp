/*
 * Shows the group's bank accounts in a grid and lets the user register, change, view or delete
 * them, with their boleto and remittance settings. A row of modelo_ becomes a ContaBancaria,
 * carregarCampos() spreads it over the editor's widgets, lerCampos() gathers it back, and the
 * banking functions store it. modo_ says what the editor is open for: abrirPainel() sets it and
 * locks the grid and menus, and btCancelaCadClick() returns to the list. The bank box is rebuilt
 * from bancos_, and the code belonging to the chosen name is kept in the text of lblbanco.
 */
#include "banking/screens/T_frmContasBanco.h"

#include "banking/Servicos.h"
#include "banking/screens/T_frmContasBancoExtrato.h"
#include "banking/screens/T_frmContasBancoLanc.h"
#include "banking/screens/GradeRecebiveis.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using banking::ContaBancaria;

namespace contas_banco_tela {

// What "Carteira/variação:" holds for each bank: one meaning on the form, the slip, its barcode and the
// remittance.
QString ajudaCarteira()
{
    return QStringLiteral("001 - Banco do Brasil, deve-se informar a carteira (17 ou 18): o boleto a imprime com a"
                          " variação 019 (18-019), o código de barras e a remessa levam a mesma carteira e variação."
                          "\r\n104 - Caixa Econômica, a carteira deve ser: 'SR' (sem registro) ou 'CR' (registrada,"
                          " enviada na remessa)");
}

// A tamanho of zero or less leaves Qt's own default limit in place. The limit applies to setText()
// as well as to typing, so text loaded by carregarCampos() is also cut to it.
QLineEdit* campo(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QLineEdit* campoValor(QWidget* pai, const char* nome)
{
    QLineEdit* e = campo(pai, nome, 15);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(e);
    return e;
}

// The length given here must suit the type the text is read into. The fields read through
// inteiro() take at most 9 digits, and 999,999,999 still fits an int, while the 11 digits of
// txtProximoNossoNumero don't and are read as a 64-bit number.
QLineEdit* campoInteiro(QWidget* pai, const char* nome, int tamanho)
{
    QLineEdit* e = campo(pai, nome, tamanho);
    ui::campoNumerico(e, ui::TipoNumero::Inteiro);
    return e;
}

// Qt selects index 0 when the first item enters an empty box, so a box given itens starts on its
// first entry. Boxes created without items stay at index -1 until they are filled later.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens = {})
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    return c;
}

// toInt() gives 0 for text that is empty or not a number, so a blank field is read as zero and
// raises no error.
int inteiro(const QLineEdit* e)
{
    return e->text().trimmed().toInt();
}

Currency valor(const QLineEdit* e)
{
    return Currency::fromString(e->text().trimmed());
}

} // namespace contas_banco_tela

using banking::aviso;
using namespace contas_banco_tela;

// Builds the widgets and their connections without reading the database; the banks and accounts
// are loaded in FormShow(). The panels have to exist before the sizing step at the end, which
// measures the window with both of them shown.
T_frmContasBanco::T_frmContasBanco(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Contas Bancárias"), this));

    auto* corpo = new QHBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("banco"), QStringLiteral("Banco")},
                         {QStringLiteral("conta"), QStringLiteral("Conta")},
                         {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal's point is relative to the viewport, so it is the viewport
    // that maps it to the screen; mapping through the grid would shift the menu by the header's
    // size. The point places the menu and doesn't pick a row: btExcluirClick() works on the grid's
    // current row.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Excluir"), this, &T_frmContasBanco::btExcluirClick);
        m.exec(DBGrid1->viewport()->mapToGlobal(p));
    });
    DBGrid1->setMinimumWidth(280);
    corpo->addWidget(DBGrid1, 1);

    // The editor: the account's data and the boleto settings, and over it the remittance settings.
    pnlCad = new QWidget(this);
    pnlCad->setObjectName(QStringLiteral("pnlCad"));
    auto* cad = new QVBoxLayout(pnlCad);
    cad->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("Cadastramento de Contas"), pnlCad);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    cad->addWidget(Label1);
    auto* dados = new QGroupBox(QStringLiteral("Dados da conta"), pnlCad);
    auto* fd = new QFormLayout(dados);
    cbobanco = lista(dados, "cbobanco");
    SpeedButton1 = new QPushButton(QStringLiteral("..."), dados);
    SpeedButton1->setFixedWidth(28);
    // Without a focus policy the button stays out of the Tab order, and clicking it leaves the
    // focus in the field being edited.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // More than a display: lerCampos() reads the bank's code back from this label's text, so
    // whatever changes the bank must also change the label.
    lblbanco = new QLabel(dados);
    lblbanco->setMinimumWidth(30);
    auto* linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(cbobanco, 1);
    linhaBanco->addWidget(SpeedButton1);
    linhaBanco->addWidget(lblbanco);
    fd->addRow(QStringLiteral("Banco:"), linhaBanco);
    txtAgencia = campo(dados, "txtAgencia", 10);
    fd->addRow(QStringLiteral("Agência:"), txtAgencia);
    txtConta = campo(dados, "txtConta", 20);
    fd->addRow(QStringLiteral("Conta:"), txtConta);
    cboTipo = lista(dados, "cboTipo", banking::tiposConta());
    fd->addRow(QStringLiteral("Tipo:"), cboTipo);
    txtLimite = campoValor(dados, "txtLimite");
    fd->addRow(QStringLiteral("Limite:"), txtLimite);
    cad->addWidget(dados);

    auto* boleto = new QGroupBox(QStringLiteral("Cobrança de Boletos Bancários"), pnlCad);
    auto* fb = new QFormLayout(boleto);
    // Puts a "?" button to the right of a field and returns both the button and the row. The
    // button is handed back so that it can be connected further down and, for the agreement,
    // hidden; the layout gets its parent when addRow() takes it.
    auto ajuda = [boleto](QLineEdit* e) {
        auto* b = new QPushButton(QStringLiteral("?"), boleto);
        b->setFixedWidth(24);
        b->setFocusPolicy(Qt::NoFocus);
        auto* l = new QHBoxLayout;
        l->addWidget(e, 1);
        l->addWidget(b);
        return std::pair{b, l};
    };
    txtcedente = campo(boleto, "txtcedente", 30);
    auto [bCed, lCed] = ajuda(txtcedente);
    btAjudaCedente = bCed;
    fb->addRow(QStringLiteral("Cedente:"), lCed);
    txtInicioNossoNumero = campo(boleto, "txtInicioNossoNumero", 20);
    fb->addRow(QStringLiteral("Início nosso número:"), txtInicioNossoNumero);
    txtFimNossonumero = campo(boleto, "txtFimNossonumero", 20);
    fb->addRow(QStringLiteral("Fim nosso número:"), txtFimNossonumero);
    txtProximoNossoNumero = campoInteiro(boleto, "txtProximoNossoNumero", 11);
    fb->addRow(QStringLiteral("Próximo nosso número:"), txtProximoNossoNumero);
    cbolayoutBoleto = lista(boleto, "cbolayoutBoleto", banking::layoutsBoleto());
    fb->addRow(QStringLiteral("Layout do boleto:"), cbolayoutBoleto);
    txtVariacaoCarteira = campo(boleto, "txtVariacaoCarteira", 3);
    txtVariacaoCarteira->setToolTip(ajudaCarteira());
    auto [bCar, lCar] = ajuda(txtVariacaoCarteira);
    btAjudaCarteira = bCar;
    fb->addRow(QStringLiteral("Carteira/variação:"), lCar);
    txtConvenio = campo(boleto, "txtConvenio", 20);
    auto [bConv, lConv] = ajuda(txtConvenio);
    btAjudaConvenio = bConv;
    // The label is created by hand, unlike those of the other rows, because aplicarConvenio() has
    // to hide it together with the field and its help button.
    lblConvenio = new QLabel(QStringLiteral("Convênio:"), boleto);
    fb->addRow(lblConvenio, lConv);
    SpeedButton4 = new QPushButton(QStringLiteral("Remessa"), boleto);
    SpeedButton4->setFocusPolicy(Qt::NoFocus);
    fb->addRow(QString(), SpeedButton4);
    cad->addWidget(boleto);
    for (QLineEdit* e : {txtcedente, txtVariacaoCarteira, txtConvenio})
        ui::campoMaiusculo(e);

    auto* botoesCad = new QHBoxLayout;
    btSalvaCad = new QPushButton(QStringLiteral("&Confirmar"), pnlCad);
    btalterarconta = new QPushButton(QStringLiteral("&Alterar"), pnlCad);
    btCancelaCad = new QPushButton(QStringLiteral("Cancela&r"), pnlCad);
    botoesCad->addStretch();
    for (QPushButton* b : {btSalvaCad, btalterarconta, btCancelaCad})
        botoesCad->addWidget(b);
    cad->addLayout(botoesCad);
    pnlCad->setVisible(false);
    corpo->addWidget(pnlCad);

    pnlConfigRemessa = new QGroupBox(QStringLiteral("Configuração remessa"), this);
    pnlConfigRemessa->setObjectName(QStringLiteral("pnlConfigRemessa"));
    // Two columns of settings (interest and discounts; the title's kind and the file), so that the panel
    // beside the account's editor keeps the window within a 768-line screen.
    auto* lr = new QVBoxLayout(pnlConfigRemessa);
    chkGerarRemessa = new QCheckBox(QStringLiteral("Gerar Arquivo de Remessa:"), pnlConfigRemessa);
    chkGerarRemessa->setObjectName(QStringLiteral("chkGerarRemessa"));
    lr->addWidget(chkGerarRemessa);
    auto* colunas = new QHBoxLayout;
    auto* fr = new QFormLayout;
    auto* fr2 = new QFormLayout;
    colunas->addLayout(fr);
    colunas->addLayout(fr2);
    lr->addLayout(colunas);
    txtPercentualJuros = campoValor(pnlConfigRemessa, "txtPercentualJuros");
    fr->addRow(QStringLiteral("Percentual de juros"), txtPercentualJuros);
    txtPercentualMulta = campoValor(pnlConfigRemessa, "txtPercentualMulta");
    fr->addRow(QStringLiteral("Percentual de multa"), txtPercentualMulta);
    txtJurosDia = campoValor(pnlConfigRemessa, "txtJurosDia");
    fr->addRow(QStringLiteral("Juros de um dia"), txtJurosDia);
    txtDiasDesconto = campoInteiro(pnlConfigRemessa, "txtDiasDesconto", 5);
    fr->addRow(QStringLiteral("Dias para desconto"), txtDiasDesconto);
    txtPercentualDesconto = campoValor(pnlConfigRemessa, "txtPercentualDesconto");
    fr->addRow(QStringLiteral("Percentual desconto"), txtPercentualDesconto);
    txtDiasDesconto2 = campoInteiro(pnlConfigRemessa, "txtDiasDesconto2", 5);
    fr->addRow(QStringLiteral("Dias para desconto 2"), txtDiasDesconto2);
    txtPercentualDesconto2 = campoValor(pnlConfigRemessa, "txtPercentualDesconto2");
    fr->addRow(QStringLiteral("Percentual desconto 2"), txtPercentualDesconto2);
    cboEspecie = lista(pnlConfigRemessa, "cboEspecie", banking::especies());
    fr2->addRow(QStringLiteral("Espécie"), cboEspecie);
    txtValorAbatimento = campoValor(pnlConfigRemessa, "txtValorAbatimento");
    fr2->addRow(QStringLiteral("Valor abatimento"), txtValorAbatimento);
    cboAceite = lista(pnlConfigRemessa, "cboAceite", banking::aceites());
    cboAceite->setCurrentIndex(1);
    fr2->addRow(QStringLiteral("Aceite"), cboAceite);
    txtDiasProtesto = campoInteiro(pnlConfigRemessa, "txtDiasProtesto", 5);
    fr2->addRow(QStringLiteral("Dias para protesto"), txtDiasProtesto);
    txtContadorRemessa = campoInteiro(pnlConfigRemessa, "txtContadorRemessa", 9);
    fr2->addRow(QStringLiteral("Contador de remessa"), txtContadorRemessa);
    // Starts empty because the layouts depend on the account's data. entrarLayoutRemessa() fills
    // it when the box is entered, and carregarCampos() adds the layout stored with the account.
    cboLayoutremessa = lista(pnlConfigRemessa, "cboLayoutremessa");
    fr2->addRow(QStringLiteral("Layout Arquivo de remessa"), cboLayoutremessa);
    btFecharRemessa = new QPushButton(QStringLiteral("Fechar"), pnlConfigRemessa);
    fr2->addRow(QString(), btFecharRemessa);
    lr->addStretch();
    for (QLineEdit* e : {txtPercentualJuros, txtPercentualMulta, txtJurosDia, txtDiasDesconto, txtPercentualDesconto,
                         txtDiasDesconto2, txtPercentualDesconto2})
        e->setMinimumWidth(80);
    pnlConfigRemessa->setVisible(false);
    corpo->addWidget(pnlConfigRemessa);
    raiz->addLayout(corpo, 1);

    auto* barra = new QHBoxLayout;
    pnlMenu = new QWidget(this);
    auto* lm = new QHBoxLayout(pnlMenu);
    lm->setContentsMargins(0, 0, 0, 0);
    btCadastrar = new QPushButton(QStringLiteral("Cadastrar"), pnlMenu);
    btAlterar = new QPushButton(QStringLiteral("Alterar"), pnlMenu);
    btExcluir = new QPushButton(QStringLiteral("Excluir"), pnlMenu);
    btVisualizar = new QPushButton(QStringLiteral("&Visualizar"), pnlMenu);
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), pnlMenu);
    for (QPushButton* b : {btCadastrar, btAlterar, btExcluir, btVisualizar, BitBtn1})
        lm->addWidget(b);
    pnlMov = new QWidget(this);
    auto* lv = new QHBoxLayout(pnlMov);
    lv->setContentsMargins(0, 0, 0, 0);
    btLancamentos = new QPushButton(QStringLiteral("&Lançamentos"), pnlMov);
    btExtrato = new QPushButton(QStringLiteral("&Extrato"), pnlMov);
    lv->addWidget(btLancamentos);
    lv->addWidget(btExtrato);
    barra->addWidget(pnlMenu);
    barra->addStretch();
    barra->addWidget(pnlMov);
    raiz->addLayout(barra);

    connect(btCadastrar, &QPushButton::clicked, this, &T_frmContasBanco::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmContasBanco::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmContasBanco::btExcluirClick);
    connect(btVisualizar, &QPushButton::clicked, this, &T_frmContasBanco::btVisualizarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btLancamentos, &QPushButton::clicked, this, &T_frmContasBanco::btLancamentosClick);
    connect(btExtrato, &QPushButton::clicked, this, [this] {
        if (!temConta()) {
            aviso(QStringLiteral("Selecione uma conta !!"), u'C');
            return;
        }
        T_frmContasBancoExtrato f(this);
        // The account must be set before showModal(), which doesn't return until the statement
        // window is closed.
        f.conta = contaSelecionada();
        f.showModal();
    });
    connect(btSalvaCad, &QPushButton::clicked, this, &T_frmContasBanco::btSalvaCadClick);
    connect(btalterarconta, &QPushButton::clicked, this, &T_frmContasBanco::btalterarcontaClick);
    connect(btCancelaCad, &QPushButton::clicked, this, &T_frmContasBanco::btCancelaCadClick);
    // activated is emitted when the user picks an entry, not when code calls setCurrentIndex().
    // Code that selects a bank therefore has to update lblbanco itself, as carregarCampos() does,
    // or call cbobancoChange(), as preencherBancos() does.
    connect(cbobanco, &QComboBox::activated, this, &T_frmContasBanco::cbobancoChange);
    // The box is refilled after the bank window closes, whether or not it reported an error, so
    // that banks registered or renamed there show up without reopening the editor.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        ui::comErroMostrado([this] { banking::servicos().cadastroBancos(this); });
        preencherBancos();
    });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { pnlConfigRemessa->setVisible(true); });
    // Closing the panel just hides it. The values stay in its widgets and go with the account when
    // lerCampos() runs on saving, so there is nothing to confirm here.
    connect(btFecharRemessa, &QPushButton::clicked, this, [this] { pnlConfigRemessa->setVisible(false); });
    connect(txtProximoNossoNumero, &QLineEdit::editingFinished, this, [this] {
        if (txtProximoNossoNumero->text().trimmed().isEmpty())
            txtProximoNossoNumero->setText(QStringLiteral("0"));
    });
    connect(btAjudaCedente, &QPushButton::clicked, this, [] {
        aviso(QStringLiteral(
                  "104 - Caixa Econômica, sem registro: conta, operação, conta e dígito separados por pontos."
                  " Exemplo: 1234.870.00000123-4\r\n"
                  "001 - Banco do Brasil, sem registro: \"00\" seguido da conta e do dígito. Exemplo: 00123456\r\n"
                  "BNB - Banco do Nordeste: número da conta corrente com o dígito, sem o traço. Exemplo: 0012345"),
              u'I');
    });
    connect(btAjudaConvenio, &QPushButton::clicked, this, [] {
        aviso(QStringLiteral("001 - Banco do Brasil, número do convênio fornecido pelo banco\r\n004 - Banco do "
                             "Nordeste, informar o numero do contrato para constar no arquivo de remessa\r\n104 - "
                             "Caixa Econômica, deixar em branco para carteira simples:"),
              u'I');
    });
    connect(btAjudaCarteira, &QPushButton::clicked, this, [] {
        aviso(ajudaCarteira(), u'I');
    });
    // The window opens at the size its editor and the remittance settings take beside the list, so
    // showing them never grows it over the main window's status line or off the screen.
    pnlCad->setVisible(true);
    pnlConfigRemessa->setVisible(true);
    // sizeHint() leaves hidden widgets out, so it has to be taken while both panels are visible.
    // Hiding them first would give the size of the list alone.
    resize(sizeHint());
    pnlConfigRemessa->setVisible(false);
    // Besides hiding pnlCad, which was shown for measuring, this puts the form in its resting
    // state: modo_ at Lista and the grid and menus enabled. The window isn't visible yet, so the
    // call doesn't move the focus.
    btCancelaCadClick();
}

// Gives the grid's current row, or row 0 when none is current, and -1 when that row doesn't exist.
// With three accounts and no current cell the result is 0; with an empty list 0 < 0 fails and the
// result is -1.
int T_frmContasBanco::linhaAtual() const
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    return r < modelo_->dataSet().recordCount() ? r : -1;
}

bool T_frmContasBanco::temConta() const
{
    return !modelo_->dataSet().isEmpty();
}

// The -1 of an empty list is raised to 0, so this would ask for a row that isn't there. temConta()
// must hold before it is called.
ContaBancaria T_frmContasBanco::contaSelecionada() const
{
    return banking::contaDaLinha(modelo_->dataSet(), std::max(linhaAtual(), 0));
}

// Reads the accounts again and puts the cursor back by position, not by account. If reading
// throws, setDataSet() isn't reached and the grid keeps its former rows.
void T_frmContasBanco::recarregar()
{
    const int r = linhaAtual();
    ui::comErroMostrado([this] { modelo_->setDataSet(banking::listarContas(_dm4().ConnecDm4, glb_grupo)); });
    // The old row may be gone: after deleting the last of five accounts r is 4, the highest row is
    // now 3, and the clamp selects 3. An r of -1, from a list that was empty, becomes 0. The test
    // for an account comes first because std::clamp is undefined when its upper bound is below the
    // lower one.
    if (temConta())
        DBGrid1->setCurrentIndex(modelo_->index(std::clamp(r, 0, modelo_->rowCount() - 1), 0));
}

// The banks are read through ConnecDm3 and the accounts through ConnecDm4. Each read reports its
// own error, so a failure with the banks doesn't stop the accounts from being listed.
void T_frmContasBanco::FormShow()
{
    ui::comErroMostrado([this] { bancos_ = banking::bancos(_dm3().ConnecDm3); });
    recarregar();
    const Parametros& p = parametrosAtuais();
    // Both parameters must be on. The result is kept for as long as the window is shown, and
    // entrarLayoutRemessa() does nothing when it is false.
    componenteBoleto_ = p.cf.sim(QStringLiteral("boletocobrebemX")) && p.cf.sim(QStringLiteral("boletobancario"));
    DBGrid1->setFocus();
}

// Reads the banks again and rebuilds the box, keeping the chosen name. It returns false in one
// case: no bank is registered and the user declined to add one, so the editor has already been
// closed and the caller must stop. A failed read returns true and leaves the box as it was. modo_
// has to be set before the call, since it decides whether the question may be asked.
bool T_frmContasBanco::preencherBancos(bool perguntar)
{
    if (!ui::comErroMostrado([this] { bancos_ = banking::bancos(_dm3().ConnecDm3); }))
        return true;
    // The choice is remembered by its text because positions can shift when banks are added or
    // removed. Adding the first item makes Qt select it, so the selection has to be set again
    // after the loop; a name that is gone gives -1, an empty box, and not the first bank by
    // accident.
    const QString atual = cbobanco->currentText();
    cbobanco->clear();
    for (int i = 0; i < bancos_.recordCount(); ++i)
        cbobanco->addItem(bancos_.field(i, QStringLiteral("descricao")).asString());
    cbobanco->setCurrentIndex(cbobanco->findText(atual));
    if (perguntar && bancos_.isEmpty() && modo_ != Modo::Visualizacao) {
        if (T_frmMensagens::Pergunta(QStringLiteral("Nenhum banco cadastrado !\rDeseja cadastrar agora ?"))) {
            ui::comErroMostrado([this] { banking::servicos().cadastroBancos(this); });
            // The banks just registered are offered at once, the first one chosen.
            preencherBancos(false);
            // This runs when the former choice wasn't found among the new banks. setCurrentIndex()
            // doesn't emit activated, so cbobancoChange() is called by hand; without it lblbanco
            // would stay empty and the account would be read with bank code 0.
            if (cbobanco->currentIndex() < 0 && cbobanco->count() > 0) {
                cbobanco->setCurrentIndex(0);
                cbobancoChange();
            }
            return true;
        }
        // Without a bank there is nothing to edit, so the editor is closed here and the false
        // tells the caller not to go on filling or focusing it.
        btCancelaCadClick();
        return false;
    }
    return true;
}

// mostraConvenio() may give no answer for a bank, and then the three widgets stay as they are.
// Hiding affects the display alone: lerCampos() still reads the text of txtConvenio.
void T_frmContasBanco::aplicarConvenio(int codigobanco)
{
    if (const auto mostra = banking::mostraConvenio(codigobanco)) {
        txtConvenio->setVisible(*mostra);
        lblConvenio->setVisible(*mostra);
        btAjudaConvenio->setVisible(*mostra);
    }
}

// Turns the chosen name into the bank's code by comparing it with the descriptions in bancos_, the
// same records the box was filled from. If two banks share a description the first one wins, since
// the loop stops at the first match.
void T_frmContasBanco::cbobancoChange()
{
    const QString nome = cbobanco->currentText();
    for (int i = 0; i < bancos_.recordCount(); ++i) {
        if (bancos_.field(i, QStringLiteral("descricao")).asString() == nome) {
            const int codigo = int(bancos_.field(i, QStringLiteral("codigo")).asInteger());
            lblbanco->setText(banking::codigoBancoTexto(codigo));
            aplicarConvenio(codigo);
            return;
        }
    }
    aviso(QStringLiteral("Banco não encontrado !!"), u'I');
    cbobanco->setFocus();
}

// Opens the editor for one of the three uses without filling its fields. The grid is locked along
// with the menus so that the current row can't change during an edit: btalterarcontaClick() takes
// the account's identity from that row when saving.
void T_frmContasBanco::abrirPainel(Modo modo, const QString& titulo)
{
    modo_ = modo;
    Label1->setText(titulo);
    pnlCad->setVisible(true);
    pnlMenu->setEnabled(false);
    pnlMov->setEnabled(false);
    DBGrid1->setEnabled(false);
    // At most one of the two save buttons is visible, and viewing shows neither, so nothing typed
    // while viewing can be stored.
    btSalvaCad->setVisible(modo == Modo::Cadastro);
    btalterarconta->setVisible(modo == Modo::Alteracao);
    // The account number can be typed for a new account only; a change keeps the number the
    // account already has.
    txtConta->setEnabled(modo == Modo::Cadastro);
    // Disabling SpeedButton4 while viewing also keeps the remittance panel closed, as that button
    // is what opens it. The casts give the list one element type, since the widgets are of
    // different classes.
    for (QWidget* w :
         {static_cast<QWidget*>(cbobanco), static_cast<QWidget*>(txtAgencia), static_cast<QWidget*>(cboTipo),
          static_cast<QWidget*>(txtLimite), static_cast<QWidget*>(SpeedButton4)})
        w->setEnabled(modo != Modo::Visualizacao);
}

void T_frmContasBanco::btCadastrarClick()
{
    // A new account starts empty: nothing of the account seen or saved before (the agreement a bank 104
    // hides, the remittance settings) goes with it.
    carregarCampos(ContaBancaria());
    // carregarCampos() has just written the blank account's code and limit into these two, so they
    // are emptied afterwards. An empty label is read by lerCampos() as bank code 0 until a bank is
    // chosen.
    lblbanco->clear();
    txtLimite->clear();
    abrirPainel(Modo::Cadastro, QStringLiteral("Cadastramento de Conta"));
    // Called after abrirPainel() because it looks at modo_. On false the editor has been closed
    // again, and focusing a box inside it would be pointless.
    if (!preencherBancos())
        return;
    cbobanco->setFocus();
}

// Writes an account into the widgets, the remittance panel included even when it is hidden. It is
// the counterpart of lerCampos(): a field added to one must be added to the other, or saving would
// replace the stored value with a default.
void T_frmContasBanco::carregarCampos(const ContaBancaria& k)
{
    cbobanco->setCurrentIndex(cbobanco->findText(k.banco));
    // A name that isn't among the registered banks is appended so that the account's bank can
    // still be shown; otherwise the box would be blank. An account without a bank leaves it blank
    // on purpose.
    if (cbobanco->currentIndex() < 0 && !k.banco.isEmpty()) {
        cbobanco->addItem(k.banco);
        cbobanco->setCurrentIndex(cbobanco->count() - 1);
    }
    lblbanco->setText(banking::codigoBancoTexto(k.codigobanco));
    aplicarConvenio(k.codigobanco);
    txtAgencia->setText(k.agencia);
    txtConta->setText(k.conta);
    cboTipo->setCurrentIndex(cboTipo->findText(k.tipo));
    txtLimite->setText(k.limite.toString(2));
    txtcedente->setText(k.codigocedente);
    txtVariacaoCarteira->setText(k.cobrebemvariacaocarteira);
    txtInicioNossoNumero->setText(k.cobrebeminicionumero);
    txtFimNossonumero->setText(k.cobrebemfimnumero);
    txtProximoNossoNumero->setText(QString::number(k.cobrebemproximonumero));
    cbolayoutBoleto->setCurrentIndex(cbolayoutBoleto->findText(k.cobrebemlayoutboleto));
    txtConvenio->setText(k.convenio);
    chkGerarRemessa->setChecked(k.gerarremessa);
    txtPercentualMulta->setText(k.percentualmulta.toString(2));
    txtPercentualJuros->setText(k.percentualjuros.toString(2));
    txtJurosDia->setText(k.jurosdeumdia.toString(2));
    txtDiasDesconto->setText(QString::number(k.diasdesconto));
    txtPercentualDesconto->setText(k.percentualdesconto.toString(2));
    txtDiasDesconto2->setText(QString::number(k.diasdesconto2));
    txtPercentualDesconto2->setText(k.percentualdesconto2.toString(2));
    // The account stores just the first two characters of the entry, so the match is made on that
    // prefix; lerCampos() cuts the chosen text in the same way. The acceptance below works alike
    // with one character.
    for (int i = 0; i < cboEspecie->count(); ++i)
        if (cboEspecie->itemText(i).left(2) == k.especie)
            cboEspecie->setCurrentIndex(i);
    for (int i = 0; i < cboAceite->count(); ++i)
        if (cboAceite->itemText(i).left(1) == k.aceite)
            cboAceite->setCurrentIndex(i);
    txtValorAbatimento->setText(k.valorabatimento.toString(2));
    txtDiasProtesto->setText(QString::number(k.diasparaprotesto));
    txtContadorRemessa->setText(QString::number(k.ultremessa));
    // The stored layout is added if the box doesn't have it, because the full list arrives later,
    // when the box is entered, and only with the boleto component on. Until then this entry is
    // what lets lerCampos() read the layout back unchanged.
    if (cboLayoutremessa->findText(k.layoutremessa) < 0 && !k.layoutremessa.isEmpty())
        cboLayoutremessa->addItem(k.layoutremessa);
    cboLayoutremessa->setCurrentIndex(cboLayoutremessa->findText(k.layoutremessa));
}

// Gathers the widgets into a new account without checking anything. id_conta has no widget and
// keeps its default, so a change to an existing account has to fill it in afterwards.
ContaBancaria T_frmContasBanco::lerCampos() const
{
    ContaBancaria k;
    k.banco = cbobanco->currentText();
    // The code comes from the label and not from the box, which holds names. Text such as "001"
    // gives 1, and an empty label gives 0.
    k.codigobanco = lblbanco->text().toInt();
    k.agencia = txtAgencia->text().trimmed();
    k.conta = txtConta->text().trimmed();
    k.tipo = cboTipo->currentText();
    k.limite = valor(txtLimite);
    k.codigocedente = txtcedente->text().trimmed();
    k.convenio = txtConvenio->text().trimmed();
    k.cobrebemvariacaocarteira = txtVariacaoCarteira->text().trimmed();
    k.cobrebeminicionumero = txtInicioNossoNumero->text().trimmed();
    k.cobrebemfimnumero = txtFimNossonumero->text().trimmed();
    // The field takes 11 digits, up to 99,999,999,999, far above the 2,147,483,647 an int can
    // hold, hence toLongLong().
    k.cobrebemproximonumero = txtProximoNossoNumero->text().trimmed().toLongLong(); // empty: 0
    k.cobrebemlayoutboleto = cbolayoutBoleto->currentText();
    k.gerarremessa = chkGerarRemessa->isChecked();
    k.percentualmulta = valor(txtPercentualMulta);
    k.percentualjuros = valor(txtPercentualJuros);
    k.jurosdeumdia = valor(txtJurosDia);
    k.diasdesconto = inteiro(txtDiasDesconto);
    k.percentualdesconto = valor(txtPercentualDesconto);
    k.diasdesconto2 = inteiro(txtDiasDesconto2);
    k.percentualdesconto2 = valor(txtPercentualDesconto2);
    k.especie = cboEspecie->currentText().left(2);
    k.aceite = cboAceite->currentText().left(1);
    k.valorabatimento = valor(txtValorAbatimento);
    k.diasparaprotesto = inteiro(txtDiasProtesto);
    k.ultremessa = inteiro(txtContadorRemessa);
    k.layoutremessa = cboLayoutremessa->currentText();
    return k;
}

void T_frmContasBanco::btAlterarClick()
{
    if (!temConta()) {
        aviso(QStringLiteral("Nenhuma Conta Cadastrada !! "), u'E');
        return;
    }
    // Copied before the editor opens, so the values shown are those of the row that was current at
    // the click.
    const ContaBancaria k = contaSelecionada();
    abrirPainel(Modo::Alteracao, QStringLiteral("Alterando dados da conta ") + k.conta);
    // The bank box is rebuilt before the fields are loaded, because carregarCampos() looks the
    // account's bank up in it.
    if (!preencherBancos())
        return;
    carregarCampos(k);
    cbobanco->setFocus();
}

void T_frmContasBanco::btVisualizarClick()
{
    if (!temConta()) {
        aviso(QStringLiteral("Nenhuma Conta Cadastrada !! "), u'E');
        return;
    }
    const ContaBancaria k = contaSelecionada();
    abrirPainel(Modo::Visualizacao, QStringLiteral("Visualizando dados da conta ") + k.conta);
    // The result can be ignored: while viewing, the question about registering a bank isn't asked,
    // so the call can't close the editor or return false.
    preencherBancos();
    carregarCampos(k);
    btCancelaCad->setFocus();
}

// Checks the typed account against the database, then inserts it. On a refusal or an error the
// editor stays open with what was typed, so the user can correct it and confirm again.
void T_frmContasBanco::btSalvaCadClick()
{
    const ContaBancaria k = lerCampos();
    banking::RecusaConta r = banking::RecusaConta::Nenhuma;
    if (!ui::comErroMostrado([&] { r = banking::verificarCadastro(_dm4().ConnecDm4, glb_grupo, k); }))
        return;
    switch (r) {
    // A missing bank is answered by moving the focus alone, without a message; the other refusals
    // explain themselves first and then go to the field concerned.
    case banking::RecusaConta::SemBanco:
        cbobanco->setFocus();
        return;
    case banking::RecusaConta::SemAgencia:
        aviso(banking::mensagem(r), u'C');
        txtAgencia->setFocus();
        return;
    case banking::RecusaConta::SemConta:
        aviso(banking::mensagem(r), u'C');
        txtConta->setFocus();
        return;
    case banking::RecusaConta::JaCadastrada:
        aviso(banking::mensagem(r), u'E');
        cbobanco->setFocus();
        return;
    case banking::RecusaConta::Nenhuma:
        break;
    }
    if (!ui::comErroMostrado([&] { banking::cadastrar(_dm4().ConnecDm4, sessaoAtual(), k); }))
        return;
    // The cursor returns to the row position it had before, so the new account is listed but isn't
    // necessarily the selected one.
    recarregar();
    btCancelaCadClick();
}

void T_frmContasBanco::btalterarcontaClick()
{
    if (cbobanco->currentText().isEmpty()) {
        cbobanco->setFocus();
        return;
    }
    // lerCampos() knows neither the account's id nor a number that may be relied on for an
    // existing account, so both are taken from the grid's row. That row is still the one being
    // edited, because the grid has been locked since abrirPainel().
    ContaBancaria k = lerCampos();
    const ContaBancaria antes = contaSelecionada();
    k.id_conta = antes.id_conta;
    k.conta = antes.conta;
    if (!ui::comErroMostrado([&] { banking::alterar(_dm4().ConnecDm4, k); }))
        return;
    recarregar();
    // recarregar() reads through this same connection, so the close comes after it.
    _dm4().ConnecDm4.close();
    btCancelaCadClick();
}

// Brings the form back to the list, whether after cancelling, after a successful save, when no
// bank is registered, or at the end of construction. The agreement and the remittance values
// aren't cleared here; they are overwritten by carregarCampos() the next time the editor opens.
void T_frmContasBanco::btCancelaCadClick()
{
    lblbanco->clear();
    cbobanco->setCurrentIndex(-1);
    txtAgencia->clear();
    txtConta->clear();
    txtConta->setEnabled(true);
    cboTipo->setCurrentIndex(-1);
    txtLimite->clear();
    txtcedente->clear();
    txtVariacaoCarteira->clear();
    txtInicioNossoNumero->setText(QStringLiteral("00001"));
    txtFimNossonumero->setText(QStringLiteral("99999"));
    txtProximoNossoNumero->setText(QStringLiteral("1"));
    pnlCad->setVisible(false);
    pnlConfigRemessa->setVisible(false);
    pnlMenu->setEnabled(true);
    pnlMov->setEnabled(true);
    DBGrid1->setEnabled(true);
    modo_ = Modo::Lista;
    // The constructor also calls this, before the window is shown; the focus is moved only when
    // there is a visible window to move it in.
    if (isVisible())
        DBGrid1->setFocus();
}

void T_frmContasBanco::btExcluirClick()
{
    if (!temConta()) {
        aviso(QStringLiteral("Nenhuma Conta Cadastrada !! "), u'E');
        return;
    }
    const ContaBancaria k = contaSelecionada();
    // The list is read for the whole group, so it can hold accounts of other branches; deleting is
    // limited to those of the current branch, and the test comes before the question so that the
    // user isn't asked in vain.
    if (k.codigofilial != glb_filial) {
        aviso(QStringLiteral("Impossível apagar conta bancária de outra filial ! "), u'E');
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Deseja excluir a conta ") + k.conta + QStringLiteral(" ?")))
        return;
    // The list is read again whether or not the deletion succeeded, so that the grid follows what
    // the database holds.
    ui::comErroMostrado([&] { banking::excluir(_dm4().ConnecDm4, sessaoAtual(), k); });
    recarregar();
}

void T_frmContasBanco::btLancamentosClick()
{
    if (!temConta()) {
        aviso(QStringLiteral("Selecione uma conta !!"), u'C');
        return;
    }
    const ContaBancaria k = contaSelecionada();
    T_frmContasBancoLanc f(this);
    f.conta = k.conta;
    f.codigobanco = k.codigobanco;
    f.tipo = k.tipo;
    f.showModal();
}

// Asks the boleto service for the layouts that suit the account and rebuilds the box with them. It
// runs on entering the box, so the list follows the account at hand.
void T_frmContasBanco::entrarLayoutRemessa()
{
    if (!componenteBoleto_)
        return;
    // The stored account is used when there is one, even during a change, so edits not yet saved
    // don't influence the list. While registering, or with an empty list, the typed values are the
    // only ones available.
    const ContaBancaria k = temConta() && modo_ != Modo::Cadastro ? contaSelecionada() : lerCampos();
    banking::ContaRemessa r;
    r.CodigoAgencia = k.agencia;
    r.NumeroContaCorrente = k.conta;
    r.CodigoCedente = k.codigocedente;
    r.InicioNossoNumero = k.cobrebeminicionumero;
    r.FimNossoNumero = k.cobrebemfimnumero;
    r.ProximoNossoNumero = QString::number(k.cobrebemproximonumero);
    QStringList layouts;
    // The box is cleared after the service has answered, so an error leaves its entries and its
    // choice untouched.
    try {
        layouts = banking::servicos().LayoutsArquivoRemessa(r);
    } catch (const std::exception& e) {
        ui::mostrarErroAplicacao(QString::fromUtf8(e.what()));
        return;
    }
    const QString atual = cboLayoutremessa->currentText();
    cboLayoutremessa->clear();
    cboLayoutremessa->addItems(layouts);
    cboLayoutremessa->setCurrentIndex(cboLayoutremessa->findText(atual));
}

// Handles the list boxes' keys and refreshes two of them when they receive the focus; what isn't
// swallowed here goes on to ui::Form.
bool T_frmContasBanco::eventFilter(QObject* watched, QEvent* event)
{
    // The list-only boxes take no key but Enter (and Tab): a choice is made with the mouse.
    if (event->type() == QEvent::KeyPress &&
        (watched == cbobanco || watched == cboTipo || watched == cbolayoutBoleto || watched == cboLayoutremessa)) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the event here, so arrows, letters and Escape don't reach the box.
        // The four keys let through continue to the base filter.
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Tab && k != Qt::Key_Backtab)
            return true;
    }
    if (event->type() == QEvent::FocusIn && focoEntreCampos(event)) {
        // The banks are refreshed during registering and changing, when a choice can be made.
        // False is passed so that merely entering the box doesn't open the question about
        // registering a bank.
        if (watched == cbobanco && modo_ != Modo::Lista && modo_ != Modo::Visualizacao)
            preencherBancos(false);
        else if (watched == cboLayoutremessa)
            entrarLayoutRemessa();
    }
    return ui::Form::eventFilter(watched, event);
}
