/*
 * Takes the entry of a bill to pay, checks it, stores its instalments and then offers to correct
 * them one by one. A caller enters through abrir, which tests the right, hands over known data
 * with aplicar and shows the window; FormShow then fills the defaults. Leaving a box runs its
 * check through eventFilter, and btIncluirClick gathers everything with dados, has it validated
 * and written, and keeps the result in incluidos_. The alteration panel works on those
 * instalments, and closing it clears the form for the next bill.
 */
#include "payables/screens/T_frmContasInclusao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "fiscal/Som.h"
#include "payables/PlanoDespesas.h"
#include "payables/screens/T_FrmSetorcp.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ListaAoAbrir.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace payables;

namespace {

Connection& conexaoInc()
{
    return _dm2().ConnecDM2;
}

QComboBox* comboInc(QWidget* pai, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setEditable(editavel);
    // Without NoInsert, pressing Enter in an editable box would add the typed text to its list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QDateEdit* dataInc(QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QPushButton* botaoLateral(const QString& texto, QWidget* pai, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    // These small buttons take the focus by mouse only, so Tab goes from one entry box to the next
    // without stopping at them.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

// An account item "00001 GERAIS": the code is its first five characters, the name from the seventh.
QString codigoConta(const QString& item)
{
    return item.left(5).trimmed();
}

QString nomeConta(const QString& item)
{
    // The name is cut to 45 characters; an item with nothing after its sixth character gives an
    // empty name.
    return item.mid(6).left(45).trimmed();
}

} // namespace

// Builds two panels, the entry form and the alteration grid, and wires them. The lists and default
// values are left to FormShow and to the moment the boxes are entered.
T_frmContasInclusao::T_frmContasInclusao(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Contas a pagar"));
    auto* titulo = rotuloTitulo(QStringLiteral("Inclusão de documentos a pagar"), this);

    pnlInclusao = new QFrame(this);
    auto* g = new QGridLayout(pnlInclusao);
    cboGrupo = comboInc(pnlInclusao, true);
    cbofilial = comboInc(pnlInclusao, true);
    txtCNPJ = new QLineEdit(pnlInclusao);
    // With this mask text() returns the fixed marks even when no digit was typed, so an untouched
    // box is not an empty string. The code that searches by CNPJ therefore removes the non-digits
    // before testing it.
    txtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    btProcuraFor = botaoLateral(QStringLiteral("..."), pnlInclusao, QStringLiteral("Procurar empresa pelo cnpj..."));
    txtEmpresa = new QLineEdit(pnlInclusao);
    txtEmpresa->setMaxLength(30);
    // The supplier's name is not typed here: it comes from the CNPJ search, the supplier picker or
    // the caller.
    txtEmpresa->setEnabled(false);
    btProcuraEmp =
        botaoLateral(QStringLiteral("..."), pnlInclusao, QStringLiteral("Manutenção de fornecedores e fabricantes"));
    txtDocumento = new QLineEdit(pnlInclusao);
    txtDocumento->setMaxLength(20);
    txtValor = new QLineEdit(QStringLiteral("0"), pnlInclusao);
    ui::Form::makeAmountField(txtValor);
    ui::campoNumerico(txtValor, ui::TipoNumero::Decimal);
    txtDataDocumento = dataInc(pnlInclusao);
    txtVencimento = dataInc(pnlInclusao);
    ComboBox1 = comboInc(pnlInclusao, false);
    ComboBox1->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    txtparcel = new QLineEdit(QStringLiteral("1"), pnlInclusao);
    // Two characters would allow up to 99; the real ceiling, maximoParcelas, is enforced in
    // txtparcelExit.
    txtparcel->setMaxLength(2);
    ui::campoNumerico(txtparcel, ui::TipoNumero::Decimal);
    lblParcela = new QLabel(QStringLiteral("Parc. R$:"), pnlInclusao);
    lblVencimento = new QLabel(pnlInclusao);
    lblVencimento->setStyleSheet(QStringLiteral("color: blue"));
    // limparCampos puts back the same 30 and restarts primeiroVencimento_ with it; change these
    // values together.
    txtintervalo = new QLineEdit(QStringLiteral("30"), pnlInclusao);
    txtintervalo->setMaxLength(2);
    ui::campoNumerico(txtintervalo, ui::TipoNumero::Decimal);
    chkDiasCorridos = new QCheckBox(QStringLiteral("Dias corridos para os vencimentos"), pnlInclusao);
    txtValor1Parc = new QLineEdit(QStringLiteral("0"), pnlInclusao);
    ui::Form::makeAmountField(txtValor1Parc);
    ui::campoNumerico(txtValor1Parc, ui::TipoNumero::Decimal);
    txtChequeCad = new QLineEdit(pnlInclusao);
    txtChequeCad->setMaxLength(20);
    cboSetores = comboInc(pnlInclusao, false);
    SpeedButton2 = botaoLateral(QStringLiteral("+"), pnlInclusao, QStringLiteral("Incluir novo setor"));
    cboSubSetor = comboInc(pnlInclusao, false);

    gbDespesa = new QGroupBox(QStringLiteral("Despesas / Controle"), pnlInclusao);
    auto* gd = new QGridLayout(gbDespesa);
    cboconta = comboInc(gbDespesa, false);
    cbosubconta = comboInc(gbDespesa, false);
    lbldespesa = new QLabel(gbDespesa);
    gd->addWidget(new QLabel(QStringLiteral("Conta: "), gbDespesa), 0, 0);
    gd->addWidget(cboconta, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), gbDespesa), 1, 0);
    gd->addWidget(cbosubconta, 1, 1);
    gd->addWidget(lbldespesa, 2, 0, 1, 2);
    gbBanco = new QGroupBox(QStringLiteral("Conta bancária para débito:"), pnlInclusao);
    auto* gb = new QVBoxLayout(gbBanco);
    cboContaBanco = comboInc(gbBanco, false);
    cboContaBanco->setEnabled(false);
    lblBanco = new QLabel(gbBanco);
    gb->addWidget(cboContaBanco);
    gb->addWidget(lblBanco);
    txtNome = new QLineEdit(pnlInclusao);
    txtNome->setMaxLength(50);
    spCliente = botaoLateral(QStringLiteral("..."), pnlInclusao, QStringLiteral("Cliente"));
    txtHistorico = new QPlainTextEdit(pnlInclusao);
    // Otherwise Tab would be written into the text and the keyboard could not leave the box with
    // it.
    txtHistorico->setTabChangesFocus(true);
    txtHistorico->setMaximumHeight(60);
    Spconf = botaoLateral(QStringLiteral("Configurações"), pnlInclusao, QString());
    Spconf->setEnabled(false);
    chkPreservar = new QCheckBox(QStringLiteral("Preservar dados"), pnlInclusao);
    btIncluir = new QPushButton(QStringLiteral("&Incluir"), pnlInclusao);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlInclusao);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), pnlInclusao);

    int l = 0;
    // Places a label and its box on the current row l without moving on, so two pairs can share a
    // row by giving different columns; the ++l between the calls starts the next one.
    auto linha = [&](const QString& rotulo, QWidget* campo, int col = 0, int span = 1) {
        g->addWidget(new QLabel(rotulo, pnlInclusao), l, col);
        g->addWidget(campo, l, col + 1, 1, span);
    };
    linha(QStringLiteral("Grupo:"), cboGrupo);
    linha(QStringLiteral("Filial :"), cbofilial, 2);
    ++l;
    linha(QStringLiteral("CNPJ:"), txtCNPJ);
    g->addWidget(btProcuraFor, l, 2);
    ++l;
    linha(QStringLiteral("Fornecedor :"), txtEmpresa, 0, 2);
    g->addWidget(btProcuraEmp, l, 3);
    ++l;
    linha(QStringLiteral("Doc.:"), txtDocumento);
    linha(QStringLiteral("Total :"), txtValor, 2);
    ++l;
    linha(QStringLiteral("Data Doc.:"), txtDataDocumento);
    linha(QStringLiteral("1º Venc.:"), txtVencimento, 2);
    g->addWidget(lblVencimento, l, 4);
    ++l;
    linha(QStringLiteral("Doc. Em mãos:"), ComboBox1);
    linha(QStringLiteral("Parc:"), txtparcel, 2);
    g->addWidget(lblParcela, l, 4);
    ++l;
    linha(QStringLiteral("Intervalo dias:"), txtintervalo);
    g->addWidget(chkDiasCorridos, l, 2, 1, 2);
    ++l;
    linha(QStringLiteral("Vlr.1ª Parc.:"), txtValor1Parc);
    linha(QStringLiteral("N° Cheque:"), txtChequeCad, 2);
    ++l;
    linha(QStringLiteral("Setor :"), cboSetores, 0, 2);
    g->addWidget(SpeedButton2, l, 3);
    ++l;
    linha(QStringLiteral("Sub-Setor :"), cboSubSetor, 0, 2);
    ++l;
    g->addWidget(gbDespesa, l, 0, 1, 3);
    g->addWidget(gbBanco, l, 3, 1, 2);
    ++l;
    linha(QStringLiteral("Cliente Haver:"), txtNome, 0, 2);
    g->addWidget(spCliente, l, 3);
    ++l;
    linha(QStringLiteral("Histórico :"), txtHistorico, 0, 4);
    ++l;
    g->addWidget(Spconf, l, 0);
    g->addWidget(chkPreservar, l, 1);
    g->addWidget(btIncluir, l, 2);
    g->addWidget(btCancelar, l, 3);
    g->addWidget(btFechar, l, 4);

    // The alteration panel.
    pnlAlteracao = new QFrame(this);
    pnlAlteracao->setFrameShape(QFrame::Box);
    auto* va = new QGridLayout(pnlAlteracao);
    va->addWidget(rotuloTitulo(QStringLiteral("Alteração de vencimentos"), pnlAlteracao), 0, 0, 1, 4);
    DBGrid1 = new QTableView(pnlAlteracao);
    modeloAlt_ = new DataSetModel(this);
    // The key of each instalment, Codigo, has no column here, but BitBtn1Click reads it from the
    // same data set, so the query behind the grid must go on delivering it.
    modeloAlt_->setColumns({{QStringLiteral("documento"), QStringLiteral("Doc.:"), {}},
                            {QStringLiteral("valor"), QStringLiteral("Valor R$:"), QStringLiteral("##0.00"),
                             Qt::AlignRight | Qt::AlignVCenter},
                            {QStringLiteral("vencimento"), QStringLiteral("Vencimento"), {}},
                            {QStringLiteral("cheque"), QStringLiteral("Cheque"), {}}});
    DBGrid1->setModel(modeloAlt_);
    ui::setupGrid(DBGrid1);
    va->addWidget(DBGrid1, 1, 0, 1, 4);
    BitBtn2 = new QPushButton(QStringLiteral("(F5)-Alterar"), pnlAlteracao);
    edtDocumento = new QLineEdit(pnlAlteracao);
    edtDocumento->setMaxLength(20);
    edtValor = new QLineEdit(pnlAlteracao);
    ui::Form::makeAmountField(edtValor);
    ui::campoNumerico(edtValor, ui::TipoNumero::Decimal);
    edtVencimento = dataInc(pnlAlteracao);
    edtCheque = new QLineEdit(pnlAlteracao);
    edtCheque->setMaxLength(20);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirma"), pnlAlteracao);
    btFechaAlt = new QPushButton(QStringLiteral("&Fechar"), pnlAlteracao);
    va->addWidget(BitBtn2, 2, 0);
    va->addWidget(new QLabel(QStringLiteral("Documento"), pnlAlteracao), 3, 0);
    va->addWidget(edtDocumento, 3, 1);
    va->addWidget(new QLabel(QStringLiteral("Valor"), pnlAlteracao), 3, 2);
    va->addWidget(edtValor, 3, 3);
    va->addWidget(new QLabel(QStringLiteral("Vencimento"), pnlAlteracao), 4, 0);
    va->addWidget(edtVencimento, 4, 1);
    va->addWidget(new QLabel(QStringLiteral("Nr. Cheque"), pnlAlteracao), 4, 2);
    va->addWidget(edtCheque, 4, 3);
    va->addWidget(BitBtn1, 5, 2);
    va->addWidget(btFechaAlt, 5, 3);
    // The boxes for changing an instalment stay hidden until BitBtn2Click fills them, and
    // BitBtn1Click hides the same five again. A box added to the panel belongs in all three lists.
    for (QWidget* w :
         {static_cast<QWidget*>(edtDocumento), static_cast<QWidget*>(edtValor), static_cast<QWidget*>(edtVencimento),
          static_cast<QWidget*>(edtCheque), static_cast<QWidget*>(BitBtn1)})
        w->setVisible(false);
    pnlAlteracao->setVisible(false);

    // The alteration panel opens in front of the entry panel, over the same place: the window keeps its
    // size (stacked below the entries it ran off a laptop's screen).
    auto* v = new QVBoxLayout(this);
    // Only the title and the entry panel are in the layout. The alteration panel is a plain child,
    // so its place is set by hand in btIncluirClick and resizeEvent.
    v->addWidget(titulo);
    v->addWidget(pnlInclusao);
    // A child panel paints no background by default, and the entry boxes beneath would show
    // through.
    pnlAlteracao->setAutoFillBackground(true);

    // Names of the fields as the operator's steps and the tests refer to them.
    for (const auto& [w, nome] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{txtCNPJ, "txtCNPJ"},
                                                                 {txtEmpresa, "txtEmpresa"},
                                                                 {txtDocumento, "txtDocumento"},
                                                                 {txtValor, "txtValor"},
                                                                 {txtDataDocumento, "txtDataDocumento"},
                                                                 {txtVencimento, "txtVencimento"},
                                                                 {ComboBox1, "ComboBox1"},
                                                                 {txtparcel, "txtparcel"},
                                                                 {txtintervalo, "txtintervalo"},
                                                                 {chkDiasCorridos, "chkDiasCorridos"},
                                                                 {txtValor1Parc, "txtValor1Parc"},
                                                                 {txtChequeCad, "txtChequeCad"},
                                                                 {cboGrupo, "cboGrupo"},
                                                                 {cbofilial, "cbofilial"},
                                                                 {cboSetores, "cboSetores"},
                                                                 {cboSubSetor, "cboSubSetor"},
                                                                 {cboconta, "cboconta"},
                                                                 {cbosubconta, "cbosubconta"},
                                                                 {cboContaBanco, "cboContaBanco"},
                                                                 {txtNome, "txtNome"},
                                                                 {txtHistorico, "txtHistorico"},
                                                                 {chkPreservar, "chkPreservar"},
                                                                 {DBGrid1, "DBGrid1"},
                                                                 {edtDocumento, "edtDocumento"},
                                                                 {edtValor, "edtValor"},
                                                                 {edtVencimento, "edtVencimento"},
                                                                 {edtCheque, "edtCheque"}})
        w->setObjectName(QLatin1String(nome));
    connect(btProcuraFor, &QPushButton::clicked, this, &T_frmContasInclusao::btProcuraForClick);
    connect(btProcuraEmp, &QPushButton::clicked, this, &T_frmContasInclusao::btProcuraEmpClick);
    connect(spCliente, &QPushButton::clicked, this, &T_frmContasInclusao::spClienteClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_frmContasInclusao::SpeedButton2Click);
    connect(Spconf, &QPushButton::clicked, this, &T_frmContasInclusao::SpconfClick);
    connect(btIncluir, &QPushButton::clicked, this, &T_frmContasInclusao::btIncluirClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmContasInclusao::btCancelarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmContasInclusao::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmContasInclusao::BitBtn1Click);
    connect(btFechaAlt, &QPushButton::clicked, this, &T_frmContasInclusao::btFechaAltClick);
    // Sub-sectors belong to a sector, so choosing a sector empties their list; it is filled again
    // when it is next entered or opened.
    connect(cboSetores, &QComboBox::activated, this, [this] { cboSubSetor->clear(); });
    // The sector lists are read whenever they open, however the cursor reached them (a sector just
    // registered with "+" included).
    ui::encherAoAbrir(cboSetores, [this] { cboSetoresEnter(); });
    ui::encherAoAbrir(cboSubSetor, [this] { cboSubSetorEnter(); });
    connect(cboSubSetor, &QComboBox::activated, this, &T_frmContasInclusao::cboSubSetorSelect);
    // The accounts depend on the branch, so a branch chosen from the list drops them, and entering
    // cboconta calls for them again. activated is sent for the operator's choice and not for
    // setEditText, so FormShow can set the branch without this running.
    connect(cbofilial, &QComboBox::activated, this, [this] {
        cboconta->clear();
        cbosubconta->clear();
    });
    connect(cbosubconta, &QComboBox::activated, this, &T_frmContasInclusao::cbosubcontaSelect);
    connect(chkPreservar, &QCheckBox::clicked, this, [this] {
        if (txtCNPJ->isEnabled())
            txtCNPJ->setFocus();
    });
    // Only boxes with a step on entering or leaving are watched, plus the grid for its F5 key. A
    // new case in eventFilter has no effect until its box is listed here.
    for (QWidget* w :
         {static_cast<QWidget*>(txtDocumento), static_cast<QWidget*>(txtChequeCad), static_cast<QWidget*>(txtparcel),
          static_cast<QWidget*>(txtintervalo), static_cast<QWidget*>(txtValor1Parc), static_cast<QWidget*>(cboSetores),
          static_cast<QWidget*>(cboSubSetor), static_cast<QWidget*>(cbofilial), static_cast<QWidget*>(cboconta),
          static_cast<QWidget*>(cbosubconta), static_cast<QWidget*>(cboContaBanco), static_cast<QWidget*>(DBGrid1),
          static_cast<QWidget*>(txtNome)})
        w->installEventFilter(this);
    // The supplier register and the customer picker are reached through their subsystems once built.
    btProcuraEmp->setEnabled(bool(payables::servicos().escolherFornecedor));
    // Whether txtNome is enabled matters beyond typing: limparCampos reads it to tell a customer
    // picked here from one handed over by the caller.
    spCliente->setEnabled(bool(payables::servicos().escolherCliente));
    txtNome->setEnabled(bool(payables::servicos().escolherCliente));
}

// The usual way in. If the right cannot be read, the error is shown and the window does not open;
// a plain refusal gets its own message. aplicar must run before showModal, because FormShow reads
// the group and branch it stores.
void T_frmContasInclusao::abrir(QWidget* parent, const EntradaInclusao& entrada)
{
    bool pode = false;
    if (!ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("outcontpag")); }))
        return;
    if (!pode) {
        T_frmMensagens::Mensagem(QStringLiteral("Você não tem acesso ao contas a pagar !"), QLatin1Char('I'), {mbOk});
        return;
    }
    T_frmContasInclusao f(parent);
    f.aplicar(entrada);
    f.showModal();
}

// Copies what the caller already knows. An entry from the accounts payable list brings nothing and
// leaves the form free; the other origins fix the company and lock the CNPJ search.
void T_frmContasInclusao::aplicar(const EntradaInclusao& e)
{
    using O = EntradaInclusao::Origem;
    if (e.origem == O::ContasPagar)
        return;
    txtEmpresa->setText(e.empresa.left(30));
    // For a customer's credit the code and name are kept in members and the customer box is
    // locked, so clearing the form later does not lose them. The total is not handed over on this
    // road and is left for the operator.
    if (e.origem == O::Haver) {
        txtNome->setText(e.empresa);
        clienteHaver_ = e.codigoCliente;
        nomeClienteHaver_ = e.empresa;
        txtNome->setEnabled(false);
        spCliente->setEnabled(false);
    } else {
        txtValor->setText(e.total.toString(2));
    }
    // Only remembered here; FormShow puts them in the boxes, or uses the logged-in group and
    // branch where they are empty.
    grupoChamador_ = e.grupo;
    filialChamador_ = e.filial;
    // A goods receipt is the one origin that also brings its document number and CNPJ.
    if (e.origem == O::EntradaMercadoria) {
        txtDocumento->setText(e.documento.left(20));
        txtCNPJ->setText(e.cnpj);
    }
    txtCNPJ->setEnabled(false);
    btProcuraFor->setEnabled(false);
}

void T_frmContasInclusao::primeiraExibicao()
{
    FormShow();
}

void T_frmContasInclusao::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

QString T_frmContasInclusao::filial() const
{
    // The first five characters count as the branch code, so a text such as "00001 LOJA" and a
    // typed "00001" both give "00001".
    return cbofilial->currentText().trimmed().left(5);
}

// The expense group and the settings button are opposites: one is enabled exactly when the other
// is not, and the label explains the present state.
void T_frmContasInclusao::habilitarDespesa()
{
    gbDespesa->setEnabled(exigeDespesa_);
    Spconf->setEnabled(!exigeDespesa_);
    lbldespesa->setText(exigeDespesa_ ? QStringLiteral("Será lançada o  valor \r nas despesas,quando\rfor  dado  baixa "
                                                       "neste\rdocumento.")
                                      : QStringLiteral("Para habilitar esta opção \r vá em configurações !"));
}

// Sets the defaults each time the window is first shown: expense rule from the parameters, both
// dates at glb_data, group list, and the group and branch. An error while reading the groups is
// shown and the rest goes on.
void T_frmContasInclusao::FormShow()
{
    exigeDespesa_ = parametrosAtuais().cf.sim(QStringLiteral("despesacontasapagar"));
    habilitarDespesa();
    txtDataDocumento->setDate(glb_data);
    txtVencimento->setDate(glb_data);
    ui::comErroMostrado([&] {
        cboGrupo->clear();
        cboGrupo->addItems(itensGrupos(conexaoInc()));
    });
    // The bill of a receipt belongs to the group and branch that received the goods, which need not be
    // the logged-in ones.
    cboGrupo->setEditText(grupoChamador_.isEmpty() ? glb_grupo : grupoChamador_);
    cbofilial->setEditText(filialChamador_.isEmpty() ? glb_filial : filialChamador_);
    // The last setFocus that applies wins. In a free entry the cursor ends in the CNPJ; when the
    // caller locked the CNPJ and its search, it ends in the document number.
    cboGrupo->setFocus();
    if (!btProcuraFor->isEnabled())
        txtDocumento->setFocus();
    if (txtCNPJ->isEnabled())
        txtCNPJ->setFocus();
}

// Looks the supplier up by the typed digits. With no digits it goes straight to the picker; a hit
// fills the name and moves on to the document; a miss offers to register a supplier, and otherwise
// the cursor returns to the CNPJ.
void T_frmContasInclusao::btProcuraForClick()
{
    const QString cnpj = txtCNPJ->text().remove(QRegularExpression(QStringLiteral("\\D")));
    if (cnpj.isEmpty()) {
        btProcuraEmpClick();
        return;
    }
    std::optional<QString> empresa;
    if (!ui::comErroMostrado([&] { empresa = fornecedorPorCnpj(conexaoInc(), cnpj); }))
        return;
    if (empresa) {
        txtEmpresa->setText(*empresa);
        txtDocumento->setFocus();
        return;
    }
    aviso(QStringLiteral("Nenhum fornecedor encontrado com este cnpj!"), QLatin1Char('C'));
    // The question is asked only where the picker can be opened, and a yes leads to it.
    if (btProcuraEmp->isEnabled() && T_frmMensagens::Mensagem(QStringLiteral("Deseja cadastrar um novo fornecedor ?"),
                                                              QLatin1Char('Q'), {mbSim, mbNao})) {
        btProcuraEmpClick();
        return;
    }
    txtCNPJ->setFocus();
    txtCNPJ->selectAll();
}

// Asks for the supplier right first, then lets the operator choose. An empty answer means no
// choice, and the name already in the box stays.
void T_frmContasInclusao::btProcuraEmpClick()
{
    if (!acesso::temDireito(QStringLiteral("estforn"))) {
        aviso(QStringLiteral("Acesso negado! Operdor não tem acesso a fornecedores "), QLatin1Char('I'));
        return;
    }
    // The disabled button does not cover this case, because a CNPJ search without digits calls
    // this method directly.
    if (!payables::servicos().escolherFornecedor)
        return;
    // A supplier registered there starts with the CNPJ typed on the bill.
    const QString empresa =
        payables::servicos().escolherFornecedor(this, txtCNPJ->text().remove(QRegularExpression(QStringLiteral("\\D"))));
    if (!empresa.isEmpty()) {
        txtEmpresa->setText(empresa);
        txtDocumento->setFocus();
    }
}

// Offers a number from ultimoCodigo when the box is empty or holds "0"; a number already typed is
// left alone.
void T_frmContasInclusao::txtDocumentoEnter()
{
    const QString d = txtDocumento->text().trimmed();
    if (!d.isEmpty() && d != QLatin1String("0"))
        return;
    ui::comErroMostrado([&] { txtDocumento->setText(ultimoCodigo(conexaoInc())); });
    txtDocumento->selectAll();
}

// Makes sure there is a number, then looks for the same document under the same supplier. A repeat
// only warns and sets documentoexiste; the decision to enter it again is asked in btIncluirClick.
void T_frmContasInclusao::txtDocumentoExit()
{
    const QString d = txtDocumento->text().trimmed();
    if (d.isEmpty() || d == QLatin1String("0"))
        txtDocumentoEnter();
    // Lowered before the search, so a failed read or a corrected number does not keep an older
    // warning alive.
    documentoexiste = false;
    bool existe = false;
    if (!ui::comErroMostrado([&] { existe = documentoExiste(conexaoInc(), txtEmpresa->text(), txtDocumento->text()); }))
        return;
    if (existe) {
        for (int f : {2450, 3000, 2000, 2450})
            fiscal::bip(f, 150);
        documentoexiste = true;
        aviso(QStringLiteral("Documento já foi lançado!"), QLatin1Char('I'));
    }
}

// Accepts whole numbers from 1 to maximoParcelas. An empty box becomes 1 without a message; a
// refused one, such as 0, is reported, set back to 1 and keeps the cursor.
void T_frmContasInclusao::txtparcelExit()
{
    QString t = txtparcel->text().trimmed();
    if (t.isEmpty()) {
        t = QStringLiteral("1");
        txtparcel->setText(t);
    }
    const auto n = numeroInteiro(t);
    QString erro;
    if (!n)
        erro = QStringLiteral("Número de parcelas inválido. Informe um número inteiro!");
    else if (*n < 1)
        erro = QStringLiteral("Valor mínimo de 1 parcela exigido! ");
    else if (*n > maximoParcelas)
        erro = QStringLiteral("Valor máximo de 72 parcelas excedido! ");
    if (!erro.isEmpty()) {
        aviso(erro, QLatin1Char('E'));
        txtparcel->setText(QStringLiteral("1"));
        txtparcel->setFocus();
        txtparcel->selectAll();
        return;
    }
    // The count can be read without a test here, because a text that is not a number has already
    // filled erro and returned. The instalment value is worked out from the total and kept for the
    // label.
    vlrparcel = valorDaParcela(Currency::fromString(txtValor->text()), *n);
    lblParcela->setStyleSheet(QStringLiteral("color: green"));
    lblParcela->setText(QStringLiteral("Parc. R$: ") + vlrparcel.format(u"#0.00", QLatin1Char(','), QChar()));
}

// An empty interval counts as 0 days, and a text that is not a whole number keeps the cursor.
// primeiroVencimento_ remembers the interval between visits and gives a date only when the first
// due date has to move.
void T_frmContasInclusao::txtintervaloExit()
{
    if (txtintervalo->text().trimmed().isEmpty())
        txtintervalo->setText(QStringLiteral("0"));
    const auto n = numeroInteiro(txtintervalo->text());
    if (!n) {
        aviso(QStringLiteral("Intervalo de dias inválido. Informe um número inteiro!"), QLatin1Char('E'));
        txtintervalo->setFocus();
        txtintervalo->selectAll();
        return;
    }
    // Passing the box moves nothing: only a changed interval moves the first due date, and says so.
    if (const std::optional<QDate> novo = primeiroVencimento_.aoSairDoIntervalo(txtVencimento->date(), *n)) {
        txtVencimento->setDate(*novo);
        lblVencimento->setText(QStringLiteral("1º Venc. recalculado: %1 (intervalo de %2 dias)")
                                   .arg(novo->toString(QStringLiteral("dd/MM/yyyy")))
                                   .arg(*n));
    }
}

void T_frmContasInclusao::txtValor1ParcExit()
{
    // A first instalment equal to the total passes; with a total of 500,00, a first instalment of
    // 600,00 is reported and set back to 0. The cursor is not called back.
    if (Currency::fromString(txtValor1Parc->text()) > Currency::fromString(txtValor->text())) {
        aviso(QStringLiteral("Valor inválido para a primeira parcela"), QLatin1Char('E'));
        txtValor1Parc->setText(QStringLiteral("0"));
    }
}

// Gathers the boxes into one record without judging them; validarInclusao does that. Texts are
// trimmed or cut here to the lengths the record carries.
DadosInclusao T_frmContasInclusao::dados() const
{
    DadosInclusao d;
    // Takes what stands before the first hyphen, at most two characters: "01 - GERAL" gives "01".
    d.grupo = cboGrupo->currentText().section(QLatin1Char('-'), 0, 0).trimmed().left(2);
    d.filial = filial();
    // Upper case here matches what BitBtn1Click does to a corrected number, so both roads store
    // the same form.
    d.documento = txtDocumento->text().trimmed().toUpper();
    d.empresa = txtEmpresa->text().trimmed();
    d.historico = txtHistorico->toPlainText().left(2500);
    d.total = Currency::fromString(txtValor->text());
    d.primeiraParcela = Currency::fromString(txtValor1Parc->text());
    d.dataDocumento = txtDataDocumento->date();
    d.primeiroVencimento = txtVencimento->date();
    // An unchosen sector leaves both its fields at their defaults instead of taking a blank item
    // apart; the sub-sector below does the same.
    if (!cboSetores->currentText().trimmed().isEmpty()) {
        d.setor = descricaoDoItem(cboSetores->currentText());
        d.codigoSetor = codigoDoItem(cboSetores->currentText());
    }
    if (!cboSubSetor->currentText().trimmed().isEmpty()) {
        d.subsetor = descricaoDoItem(cboSubSetor->currentText());
        d.codigoSubsetor = codigoDoItem(cboSubSetor->currentText());
    }
    // "Sim" and "Não" are reduced to "S" and "N".
    d.recebida = ComboBox1->currentText().left(1);
    // An account still chosen is sent even when the expense group is disabled; with the group
    // disabled and no account, the expense fields stay empty.
    if (gbDespesa->isEnabled() || !cboconta->currentText().isEmpty()) {
        d.conta = codigoConta(cboconta->currentText());
        d.descricaoConta = nomeConta(cboconta->currentText());
        d.subconta = codigoConta(cbosubconta->currentText());
        d.descricaoSubconta = nomeConta(cbosubconta->currentText());
        d.despesa = despesa_;
    }
    d.contaBancaria = gbBanco->isEnabled() ? cboContaBanco->currentText().trimmed() : QString();
    d.cheque = txtChequeCad->text();
    // The number of instalments and the interval travel as typed text, so the validation can still
    // refuse one that is not a number.
    d.quantidade = txtparcel->text();
    d.intervalo = txtintervalo->text();
    d.diasCorridos = chkDiasCorridos->isChecked();
    // A code of 0 means no customer, which is how limparCampos reads it too.
    d.codigoCliente = clienteHaver_;
    d.nomeCliente = nomeClienteHaver_;
    return d;
}

// The road of a new bill: confirm a repeat, gather, validate, write, then offer the alteration
// panel or prepare the form for the next one. Any stop before the write leaves the typed data in
// place.
void T_frmContasInclusao::btIncluirClick()
{
    lblParcela->setStyleSheet(QString());
    if (documentoexiste &&
        !T_frmMensagens::Mensagem(QStringLiteral("Documento já lançado para este fornecedor, lançar novamente ? "),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const DadosInclusao d = dados();
    // A refusal carries the message, its kind and the box at fault. The debit account of the
    // chosen sub-sector goes along when there is one, and an empty text otherwise.
    if (const auto r = validarInclusao(d, exigeDespesa_, subsetor_ ? subsetor_->contaDebito : QString())) {
        aviso(r->texto, r->tipo);
        QWidget* foco = nullptr;
        switch (r->campo) {
        case CampoInclusao::Grupo:
            foco = cboGrupo;
            break;
        case CampoInclusao::Filial:
            foco = cbofilial;
            break;
        case CampoInclusao::Conta:
            foco = cboconta;
            break;
        case CampoInclusao::Cnpj:
            // When the caller fixed the supplier, the CNPJ is locked and there is nowhere to send
            // the cursor.
            foco = txtCNPJ->isEnabled() ? txtCNPJ : nullptr;
            break;
        case CampoInclusao::Documento:
            foco = txtDocumento;
            break;
        case CampoInclusao::Total:
            foco = txtValor;
            break;
        case CampoInclusao::Vencimento:
            foco = txtVencimento;
            break;
        case CampoInclusao::ContaBancaria:
            foco = cboContaBanco;
            break;
        case CampoInclusao::Setor:
            foco = cboSetores;
            break;
        case CampoInclusao::Parcelas:
            foco = txtparcel;
            break;
        case CampoInclusao::Intervalo:
            foco = txtintervalo;
            break;
        }
        // A disabled box is skipped, as it could not take the cursor; in a line edit the text is
        // selected so that typing replaces it.
        if (foco && foco->isEnabled()) {
            foco->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(foco))
                e->selectAll();
        }
        // A bill needs a registered supplier: the road to register one is offered from here.
        if (r->campo == CampoInclusao::Cnpj && btProcuraEmp->isEnabled() &&
            T_frmMensagens::Mensagem(QStringLiteral("Deseja cadastrar um novo fornecedor ?"), QLatin1Char('Q'),
                                     {mbSim, mbNao}))
            btProcuraEmpClick();
        return;
    }
    Sessao s = sessaoAtual();
    // incluidos_ keeps what the write returned, and recarregarAlteracao uses it to read back just
    // these instalments. After an error the form stays filled for another try.
    if (!ui::comErroMostrado([&] { incluidos_ = incluirContas(conexaoInc(), s, d); }))
        return;
    gbBanco->setEnabled(true);
    cboContaBanco->setEnabled(true);
    // The bill is in, so the warning about its number is spent; left up, it would ask about a
    // repeat for the next document.
    documentoexiste = false;
    if (T_frmMensagens::Mensagem(QStringLiteral("O documento ") + d.documento +
                                     QStringLiteral(" foi incluído  com sucesso !\r\rDeseja Alterar Vencimentos?"),
                                 QLatin1Char('Q'), {mbSim, mbNao})) {
        // The grid is loaded and the entry panel locked before the alteration panel covers it, so
        // the keyboard cannot reach the boxes underneath. The form is not cleared on this road
        // until btFechaAltClick.
        recarregarAlteracao();
        pnlInclusao->setEnabled(false);
        pnlAlteracao->setGeometry(pnlInclusao->geometry());
        pnlAlteracao->raise();
        pnlAlteracao->setVisible(true);
        DBGrid1->setFocus();
        return;
    }
    // With "Preservar dados" ticked everything stays for a similar bill, and the cursor goes to
    // the document number, the part that normally changes.
    if (chkPreservar->isChecked()) {
        if (txtDocumento->isEnabled())
            txtDocumento->setFocus();
        return;
    }
    limparCampos();
}

// Returns the form to the state of a fresh entry, apart from a customer handed over by the caller.
// The dates, group, branch, sector and account boxes are not touched.
void T_frmContasInclusao::limparCampos()
{
    for (QLineEdit* e : {txtDocumento, txtparcel, txtintervalo, txtChequeCad, edtDocumento, edtValor, edtCheque})
        e->clear();
    // A customer picked in the box is forgotten with it; one that came with the window stays.
    if (txtNome->isEnabled() && clienteHaver_ > 0) {
        // The code is set to 0 before the company test below, which relies on it: the supplier's
        // name goes when no customer is left. With a customer 15 handed over by the caller,
        // txtNome is locked, the code stays 15 and the name stays too.
        clienteHaver_ = 0;
        nomeClienteHaver_.clear();
        txtNomeEnter();
    }
    if (txtEmpresa->isEnabled() || clienteHaver_ == 0)
        txtEmpresa->clear();
    if (txtNome->isEnabled())
        txtNome->clear();
    txtHistorico->clear();
    txtValor->setText(QStringLiteral("0"));
    txtValor1Parc->setText(QStringLiteral("0"));
    txtparcel->setText(QStringLiteral("1"));
    txtintervalo->setText(QStringLiteral("30"));
    // Must be the interval just written in the box; otherwise merely leaving that box would look
    // like a change and move the first due date.
    primeiroVencimento_.reiniciar(30);
    lblVencimento->clear();
    // The next bill starts without the last one's instalment value.
    vlrparcel = Currency();
    lblParcela->setStyleSheet(QString());
    lblParcela->setText(QStringLiteral("Parc. R$:"));
    if (txtCNPJ->isEnabled())
        txtCNPJ->setFocus();
}

void T_frmContasInclusao::btCancelarClick()
{
    limparCampos();
}

// Reads the stored instalments again and selects the first row, because BitBtn2Click does nothing
// without a current row. After a change the selection therefore goes back to the top. A failed
// read leaves the earlier rows in the grid.
void T_frmContasInclusao::recarregarAlteracao()
{
    ui::comErroMostrado([&] { modeloAlt_->setDataSet(parcelasIncluidas(conexaoInc(), incluidos_)); });
    if (modeloAlt_->rowCount() > 0)
        DBGrid1->setCurrentIndex(modeloAlt_->index(0, 0));
}

// Copies the current instalment into the boxes and shows them. Without a current row nothing
// happens.
void T_frmContasInclusao::BitBtn2Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    const DataSet& ds = modeloAlt_->dataSet();
    // While an instalment is being changed the button is off, and eventFilter tests it as well, so
    // F5 cannot load over what is being typed.
    BitBtn2->setEnabled(false);
    edtDocumento->setText(ds.field(i.row(), QStringLiteral("documento")).asString());
    edtValor->setText(ds.field(i.row(), QStringLiteral("valor")).asCurrency().toString(2));
    edtVencimento->setDate(ds.field(i.row(), QStringLiteral("vencimento")).asDate());
    edtCheque->setText(ds.field(i.row(), QStringLiteral("cheque")).asString());
    for (QWidget* w :
         {static_cast<QWidget*>(edtDocumento), static_cast<QWidget*>(edtValor), static_cast<QWidget*>(edtVencimento),
          static_cast<QWidget*>(edtCheque), static_cast<QWidget*>(BitBtn1)})
        w->setVisible(true);
    edtDocumento->setFocus();
}

// Stores the changed instalment. There are three ends: an error is shown and the boxes stay open;
// a refusal text from alterarParcela is shown and the cursor goes to the value; with neither, the
// boxes close and the grid is read again.
void T_frmContasInclusao::BitBtn1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    const qint64 codigo = modeloAlt_->dataSet().field(i.row(), QStringLiteral("Codigo")).asInteger();
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] {
            recusa = alterarParcela(conexaoInc(), codigo, Currency::fromString(edtValor->text()), edtVencimento->date(),
                                    edtDocumento->text().trimmed().toUpper(), edtCheque->text());
        }))
        return;
    if (recusa) {
        aviso(*recusa, QLatin1Char('E'));
        edtValor->setFocus();
        return;
    }
    // Opens F5 again for the next instalment, undoing what BitBtn2Click switched off.
    BitBtn2->setEnabled(true);
    for (QWidget* w :
         {static_cast<QWidget*>(edtDocumento), static_cast<QWidget*>(edtValor), static_cast<QWidget*>(edtVencimento),
          static_cast<QWidget*>(edtCheque), static_cast<QWidget*>(BitBtn1)})
        w->setVisible(false);
    recarregarAlteracao();
    DBGrid1->setFocus();
}

void T_frmContasInclusao::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // Outside the layout, the panel would keep its old size when the window changes. Hidden, it
    // needs no care, since btIncluirClick sets its place before showing it.
    if (pnlAlteracao->isVisible())
        pnlAlteracao->setGeometry(pnlInclusao->geometry());
}

void T_frmContasInclusao::btFechaAltClick()
{
    pnlAlteracao->setVisible(false);
    // Must come before limparCampos. A box inside a disabled panel reports itself as disabled, so
    // the clearing would take a customer picked here for one fixed by the caller and keep it, and
    // the cursor could not go to the CNPJ.
    pnlInclusao->setEnabled(true);
    limparCampos();
}

// Turns focus changes into the Enter and Exit steps of each box. The focus events still go on to
// the base form afterwards; F5 on the grid is the one key consumed here.
bool T_frmContasInclusao::eventFilter(QObject* watched, QEvent* event)
{
    const bool entrou = event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event);
    const bool saiu = event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event);
    if (entrou) {
        // The cheque box shares both steps of the document number, so passing through it also
        // fills an empty number and repeats the search for a repeated document.
        if (watched == txtDocumento || watched == txtChequeCad)
            txtDocumentoEnter();
        else if (watched == cboSetores)
            cboSetoresEnter();
        else if (watched == cboSubSetor)
            cboSubSetorEnter();
        else if (watched == cbofilial)
            cbofilialEnter();
        else if (watched == cboconta)
            cbocontaEnter();
        else if (watched == cbosubconta)
            cbosubcontaEnter();
        else if (watched == cboContaBanco)
            cboContaBancoEnter();
        else if (watched == txtNome)
            txtNomeEnter();
    } else if (saiu) {
        // On a focus-out Qt already names the next widget here. It lets the customer box skip its
        // check when its own picker button was clicked, and the bank box skip its check when the
        // operator is closing the window.
        QWidget* proximo = QApplication::focusWidget();
        if (watched == txtDocumento || watched == txtChequeCad)
            txtDocumentoExit();
        else if (watched == txtparcel)
            txtparcelExit();
        else if (watched == txtintervalo)
            txtintervaloExit();
        else if (watched == txtValor1Parc)
            txtValor1ParcExit();
        else if (watched == txtNome && proximo != spCliente)
            txtNomeExit();
        else if (watched == cboContaBanco && proximo != btFechar && cboContaBanco->isEnabled())
            cboContaBancoExit();
    }
    // Works only while the change button is enabled, that is, when no instalment is open for
    // change. Returning true keeps the grid from seeing the key as well.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5 && BitBtn2->isEnabled()) {
        BitBtn2Click();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmContasInclusao::keyPressEvent(QKeyEvent* event)
{
    // A dialog would close on Esc; here the key clears the entries as "&Cancelar" does, and the
    // return keeps the event from the base.
    if (event->key() == Qt::Key_Escape) {
        btCancelarClick();
        return;
    }
    // Enter on a tick box moves on too, as on every other box of the form.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        qobject_cast<QCheckBox*>(QApplication::focusWidget())) {
        // The return matters as much as the move: passed on, the same Enter would be handled a
        // second time by the base form.
        focusNextChild();
        return;
    }
    ui::Form::keyPressEvent(event);
}
