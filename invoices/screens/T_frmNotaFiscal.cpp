/*
 * Builds and drives the invoice-issuing screen, for an invoice made from an existing document or a
 * free-standing one (avulsa). The items being prepared are rows of the table vendas stored under
 * this workstation's glb_ip; the methods change them in the database and then call AbrirItens to
 * read them back with their computed taxes. FormShow loads the branch and the document first,
 * because the regime, totals, CFOP and numbering are taken from them. After that, the button and
 * combo handlers fill the header and the recipient, while eventFilter turns focus changes into the
 * Enter and Exit methods. The chosen CFOP sets modificarItens, which decides whether items may be
 * entered by hand or must come from a document.
 */
#include "invoices/screens/T_frmNotaFiscal.h"

#include "invoices/screens/T_frmNaturezaNF.h"
#include "invoices/screens/T_frmSerieNF.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "customers/Servicos.h"
#include "invoices/NotaFiscal.h"
#include "invoices/Servicos.h"
#include "invoices/TributosItem.h"
#include "platform/files/Paths.h"
#include "platform/ui/CliqueNaSaida.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Returns a reference to the data module's own connection, so the queries made here and the notas
// functions it is passed to work on the same one.
Connection& conexao()
{
    return _dm6().ConnecDm6;
}

// The object name is more than a label: eventFilter recognises the list-only combos by it, so a
// name changed here must be changed there too.
QComboBox* combo(const QStringList& itens, const QString& nome)
{
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(itens);
    // The long item texts show in the open list; the closed box takes the width its row gives it.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under the size policy above, this count of characters sets the width hint of the closed box,
    // whatever the length of its items.
    c->setMinimumContentsLength(20);
    return c;
}

// A maximo of 0 keeps the default length limit of QLineEdit. Fields start disabled unless asked
// otherwise, since many of them are filled by code from the branch, document or recipient and not
// typed.
QLineEdit* campo(const QString& nome, int maximo = 0, bool habilitado = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    if (maximo > 0)
        e->setMaxLength(maximo);
    e->setEnabled(habilitado);
    return e;
}

// Reads row 0 and nothing else, so it suits one-row results such as the branch, the configuration
// or a chosen customer. Where a query may find nothing, the callers here test isEmpty() before
// relying on it.
QString texto(const DataSet& d, const char* coluna)
{
    return d.field(0, QLatin1String(coluna)).asString();
}

} // namespace

// Builds the pages in order and connects the signals last, when the widgets they name exist. No
// database row is read for the header here: series, numbers and document data arrive in FormShow.
T_frmNotaFiscal::T_frmNotaFiscal(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmNotaFiscal"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = ui::Form::rotuloTitulo(QStringLiteral("Emissão de Notas Fiscais"), this);
    raiz->addWidget(lblTitulo);
    PageControl1 = new QTabWidget;
    raiz->addWidget(PageControl1);

    // --- the header page ---
    auto* pagina = new QWidget;
    auto* colunas = new QVBoxLayout(pagina);
    auto* cab = new QGroupBox(QStringLiteral("Nota Fiscal"));
    auto* fc = new QFormLayout(cab);
    cboTipo = combo(notas::tiposNota(), QStringLiteral("cboTipo"));
    // Index 1 is the outgoing type, in step with the initial "saída" of lbltipo and with
    // btProcuraFornClick, which selects 1 for outgoing and 0 for incoming operations.
    cboTipo->setCurrentIndex(1);
    cboModeloNF = combo(notas::modelosNota(), QStringLiteral("cboModeloNF"));
    cboSerie = combo({}, QStringLiteral("cboSerie"));
    SpeedButton2 = new QPushButton(QStringLiteral("..."));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    // Without focus on click, the button leaves the focus in the field being edited, so clicking
    // it does not itself set off that field's exit check.
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    lblNumero = new QLabel(QStringLiteral("0"));
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    auto* linhaSerie = new QHBoxLayout;
    linhaSerie->addWidget(cboSerie, 1);
    linhaSerie->addWidget(SpeedButton2);
    linhaSerie->addWidget(new QLabel(QStringLiteral("Número:")));
    linhaSerie->addWidget(lblNumero);
    cboCRT = combo(notas::regimesTributarios(), QStringLiteral("cboCRT"));
    cbotipoemissao = combo(notas::tiposEmissao(), QStringLiteral("cbotipoemissao"));
    // Made editable so that the box can show a text set by code even if no list item matches it
    // exactly; the read-only line edit then stops typing. lineEdit() is null until the combo is
    // editable, so this call must come first.
    cbotipoemissao->setEditable(true);
    cbotipoemissao->setEditText(QStringLiteral("1-Normal"));
    cbotipoemissao->lineEdit()->setReadOnly(true);
    cbofinalidade = combo(notas::finalidades(), QStringLiteral("cbofinalidade"));
    cboSituacaoNF = combo(notas::situacoesNota(), QStringLiteral("cboSituacaoNF"));
    cboIndPag = combo(notas::indicadoresPagamento(), QStringLiteral("cboIndPag"));
    cboNaturezaOperacao = combo({}, QStringLiteral("cboNaturezaOperacao"));
    cboNaturezaOperacao->setEditable(true);
    // Limits a typed nature to 60 characters. It has to follow setEditable(true), which creates
    // the line edit.
    cboNaturezaOperacao->lineEdit()->setMaxLength(60);
    SpeedButton8 = new QPushButton(QStringLiteral("..."));
    SpeedButton8->setObjectName(QStringLiteral("SpeedButton8"));
    SpeedButton8->setToolTip(QStringLiteral("Adicionar tipos de natureza"));
    SpeedButton8->setFocusPolicy(Qt::NoFocus);
    chkUsaPrecoCusto = new QCheckBox(QStringLiteral("Usar preço de custo"));
    chkUsaPrecoCusto->setEnabled(false);
    auto* linhaNatureza = new QHBoxLayout;
    linhaNatureza->addWidget(cboNaturezaOperacao, 1);
    linhaNatureza->addWidget(SpeedButton8);
    linhaNatureza->addWidget(chkUsaPrecoCusto);
    cbocfop = campo(QStringLiteral("cbocfop"));
    btProcuraForn = new QPushButton(QStringLiteral("CFOP"));
    btProcuraForn->setObjectName(QStringLiteral("btProcuraForn"));
    btProcuraForn->setToolTip(QStringLiteral("selecionar ou cadastrar cfop"));
    // The screen that chooses an operation is a hook that may not be set. The handler calls it
    // without a test, so this disabled state is what keeps an empty hook from being called.
    btProcuraForn->setEnabled(bool(notas::telasExternas().escolherOperacao));
    lbltipo = new QLabel(QStringLiteral("saída"));
    chkGeraIcms = new QCheckBox(QStringLiteral("Gerar ICMS"));
    chkGeraIcms->setEnabled(false);
    chkEntrada = new QCheckBox(QStringLiteral("Adicionar quantidades ao estoque "));
    chkEntrada->setVisible(false);
    auto* linhaCfop = new QHBoxLayout;
    linhaCfop->addWidget(cbocfop, 1);
    linhaCfop->addWidget(btProcuraForn);
    linhaCfop->addWidget(lbltipo);
    linhaCfop->addWidget(chkGeraIcms);
    linhaCfop->addWidget(chkEntrada);
    txtEmissao = campo(QStringLiteral("txtEmissao"));
    txtSaida = new QDateEdit;
    txtSaida->setObjectName(QStringLiteral("txtSaida"));
    txtSaida->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    chksaida = new QCheckBox(QStringLiteral("Imprimir Data/hora da saída"));
    auto* linhaDatas = new QHBoxLayout;
    linhaDatas->addWidget(txtEmissao);
    linhaDatas->addWidget(new QLabel(QStringLiteral("Saída:")));
    linhaDatas->addWidget(txtSaida);
    linhaDatas->addWidget(chksaida);
    txtNumeroSelo = campo(QStringLiteral("txtNumeroSelo"), 0, true);
    lblSerie = new QLabel;
    txtOperador = campo(QStringLiteral("txtOperador"));
    cboLayout = combo(notas::layoutsNFe(), QStringLiteral("cboLayout"));
    cboModelo = combo(notas::modelosPapel(), QStringLiteral("cboModelo"));
    chkEndEmp = new QCheckBox(QStringLiteral("Imprimir endereço da empresa"));
    chkEndEmp->setEnabled(false);
    fc->addRow(QStringLiteral("Tipo:"), cboTipo);
    fc->addRow(QStringLiteral("Modelo:"), cboModeloNF);
    fc->addRow(QStringLiteral("Série:"), linhaSerie);
    fc->addRow(QStringLiteral("CRT:"), cboCRT);
    fc->addRow(QStringLiteral("Tipo de emissão:"), cbotipoemissao);
    fc->addRow(QStringLiteral("Finalidade:"), cbofinalidade);
    fc->addRow(QStringLiteral("Situação:"), cboSituacaoNF);
    fc->addRow(QStringLiteral("Pagamento:"), cboIndPag);
    fc->addRow(QStringLiteral("Natureza da operação:"), linhaNatureza);
    fc->addRow(QStringLiteral("CFOP:"), linhaCfop);
    fc->addRow(QStringLiteral("Emissão:"), linhaDatas);
    fc->addRow(QStringLiteral("Nº do selo:"), txtNumeroSelo);
    fc->addRow(QStringLiteral("Série padrão:"), lblSerie);
    fc->addRow(QStringLiteral("Operador:"), txtOperador);
    fc->addRow(QStringLiteral("Layout NF-e:"), cboLayout);
    fc->addRow(QStringLiteral("Modelo papel:"), cboModelo);
    fc->addRow(QString(), chkEndEmp);
    colunas->addWidget(cab, 3);

    auto* dest = new QGroupBox(QStringLiteral("Destinatário"));
    auto* fd = new QFormLayout(dest);
    txtNome = campo(QStringLiteral("txtNome"), 80, true);
    // Enabled but read-only: the name can be focused and copied, while changes come only through
    // code.
    txtNome->setReadOnly(true);
    txtCnpjCpf = campo(QStringLiteral("txtCnpjCpf"), 15);
    txtEndereco = campo(QStringLiteral("txtEndereco"), 50);
    txtNumero = campo(QStringLiteral("txtNumero"), 5);
    txtBairro = campo(QStringLiteral("txtBairro"), 80);
    TxtEstado = campo(QStringLiteral("TxtEstado"), 2);
    TxtCep = campo(QStringLiteral("TxtCep"));
    // With a mask, text() returns the separators too: the digits 50000000 read back as
    // "50.000-000", and a blank field reads as ".-" and not as an empty string.
    TxtCep->setInputMask(QStringLiteral("99.999-999"));
    txtMunicipio = campo(QStringLiteral("txtMunicipio"), 80);
    txtFone = campo(QStringLiteral("txtFone"), 0, true);
    // The phone is shown as "(81)3222-1111" (a mask of fixed width cannot hold both the 10- and 11-digit
    // numbers); typed, it is put in that form on leaving.
    txtFone->setMaxLength(16);
    // Fires on Enter as well as on leaving, so formatarTelefone is also given numbers it has
    // already formatted and must accept them. The setText inside does not emit editingFinished, so
    // there is no loop.
    connect(txtFone, &QLineEdit::editingFinished, this,
            [this] { txtFone->setText(notas::formatarTelefone(txtFone->text())); });
    txtInscricao = campo(QStringLiteral("txtInscricao"), 30);
    txtEmailDest = campo(QStringLiteral("txtEmailDest"));
    txtcodCliente = campo(QStringLiteral("txtcodCliente"));
    btnCliente = new QPushButton(QStringLiteral("Buscar dados cliente"));
    btnCliente->setObjectName(QStringLiteral("btnCliente"));
    btnFornecedor = new QPushButton(QStringLiteral("Buscar dados Fornecedor"));
    btnFornecedor->setObjectName(QStringLiteral("btnFornecedor"));
    // Same rule as for the CFOP button: BuscarFornecedor calls this hook unchecked, so the button
    // works only when the hook is set.
    btnFornecedor->setEnabled(bool(notas::telasExternas().escolherFornecedor));
    btnConfirmarDados = new QPushButton(QStringLiteral("&Confirma Dados"));
    btnConfirmarDados->setObjectName(QStringLiteral("btnConfirmarDados"));
    btnConfirmarDados->setVisible(false);
    auto* botoesDest = new QHBoxLayout;
    botoesDest->addWidget(btnCliente);
    botoesDest->addWidget(btnFornecedor);
    botoesDest->addWidget(btnConfirmarDados);
    fd->addRow(botoesDest);
    fd->addRow(QStringLiteral("Código:"), txtcodCliente);
    fd->addRow(QStringLiteral("Nome:"), txtNome);
    fd->addRow(QStringLiteral("CNPJ/CPF:"), txtCnpjCpf);
    fd->addRow(QStringLiteral("Endereço:"), txtEndereco);
    fd->addRow(QStringLiteral("Número:"), txtNumero);
    fd->addRow(QStringLiteral("Bairro:"), txtBairro);
    fd->addRow(QStringLiteral("CEP:"), TxtCep);
    fd->addRow(QStringLiteral("Município:"), txtMunicipio);
    fd->addRow(QStringLiteral("UF:"), TxtEstado);
    fd->addRow(QStringLiteral("Fone:"), txtFone);
    fd->addRow(QStringLiteral("Inscrição:"), txtInscricao);
    fd->addRow(QStringLiteral("E-mail:"), txtEmailDest);
    colunas->addWidget(dest, 2);
    // The pages scroll on a small screen.
    auto* rolagem = new QScrollArea;
    // Lets the page grow with the tab; otherwise it would stay at its own size hint inside the
    // scroll area.
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pagina);
    PageControl1->addTab(rolagem, QStringLiteral("Cabeçalho e destinatário"));

    // These builders must run before the footer below, which places the totals fields, txtIPI and
    // spSomarCalcular, and before the filter loop, which needs cboInfoComplementar. None of those
    // widgets is created in this constructor.
    montarItens();
    montarTributos();
    montarPaginas();
    montarComplementos();

    // --- totals and actions ---
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Bruto:")));
    rodape->addWidget(bruto);
    rodape->addWidget(new QLabel(QStringLiteral("Desconto:")));
    rodape->addWidget(desconto);
    rodape->addWidget(new QLabel(QStringLiteral("Líquido:")));
    rodape->addWidget(liquido);
    rodape->addWidget(txtIPI);
    rodape->addWidget(spSomarCalcular);
    rodape->addStretch();
    btGerar = new QPushButton(QStringLiteral("Gerar NF-e"));
    btGerar->setObjectName(QStringLiteral("btGerar"));
    btSair = new QPushButton(QStringLiteral("&Sair"));
    btSair->setObjectName(QStringLiteral("btSair"));
    rodape->addWidget(btGerar);
    rodape->addWidget(btSair);
    raiz->addLayout(rodape);

    // Combos that hold only their listed values take no key but Enter.
    for (QComboBox* c :
         {cboTipo, cboCRT, cboSerie, cbofinalidade, cbotipoemissao, cboModeloNF, cboLayout, cboInfoComplementar})
        c->installEventFilter(this);

    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGerar, &QPushButton::clicked, this, &T_frmNotaFiscal::btGerarClick);
    connect(btnCliente, &QPushButton::clicked, this, &T_frmNotaFiscal::BuscarCliente);
    connect(btnFornecedor, &QPushButton::clicked, this, &T_frmNotaFiscal::BuscarFornecedor);
    connect(btProcuraForn, &QPushButton::clicked, this, &T_frmNotaFiscal::btProcuraFornClick);
    // The combos use activated, which Qt emits only for a choice by the user. A setCurrentIndex in
    // code therefore runs none of these handlers, and the code that calls it must do any follow-up
    // itself, as btProcuraFornClick does with chkEntrada.
    connect(cboTipo, &QComboBox::activated, this, &T_frmNotaFiscal::cboTipoChange);
    connect(cboSerie, &QComboBox::activated, this, &T_frmNotaFiscal::AtualizarNumeroNota);
    connect(cboNaturezaOperacao, &QComboBox::activated, this, &T_frmNotaFiscal::cboNaturezaOperacaoSelect);
    connect(cbofinalidade, &QComboBox::activated, this, &T_frmNotaFiscal::cbofinalidadeChange);
    connect(cboCRT, &QComboBox::activated, this, &T_frmNotaFiscal::cboCRTChange);
    connect(cboModelo, &QComboBox::activated, this, &T_frmNotaFiscal::cboModeloChange);
    connect(btnConfirmarDados, &QPushButton::clicked, this, &T_frmNotaFiscal::btnConfirmarDadosClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_frmNotaFiscal::SpeedButton2Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &T_frmNotaFiscal::SpeedButton8Click);
}

// The text is stored in mensagem before the box opens, so the last warning can still be read there
// afterwards.
void T_frmNotaFiscal::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Warns first and then returns the focus to the refused field with its text selected, so that the
// next typing replaces it. A null campo gives the warning alone.
void T_frmNotaFiscal::recusar(const QString& t, QWidget* campo, QChar tipo, bool aoSair)
{
    aviso(t, tipo);
    // Keeps the text only when the refusal comes from leaving a field; a refusal from anywhere
    // else clears it, so an old exit refusal does not linger.
    recusaSaida_ = aoSair ? t : QString();
    if (campo) {
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->selectAll();
    }
}

// Common opening of the warnings: with glb_operador "CAIXA1" it gives "Atenção CAIXA1!" and a
// carriage return, and the caller appends its sentence.
QString T_frmNotaFiscal::atencao() const
{
    return QStringLiteral("Atenção ") + glb_operador + QStringLiteral("!") + QStringLiteral("\r");
}

QString T_frmNotaFiscal::estadoFilial() const
{
    return texto(filial_, "estado");
}

// Decided by the leading digit of the text, not the index, so the outgoing entry in tiposNota()
// must keep starting with "1".
bool T_frmNotaFiscal::saida() const
{
    return cboTipo->currentText().startsWith(QLatin1Char('1'));
}

// The result of the message box is passed straight on; FormShow takes true as the yes that
// includes the document.
bool T_frmNotaFiscal::pergunta(const QString& t)
{
    mensagem = t;
    return T_frmMensagens::Mensagem(t, u'Q', {mbNao, mbSim});
}

// Derives the regime from two branch columns, so filial_ must be loaded first. It comes back as
// text; callers convert it and act only on 1 to 3, because anything else has no entry to select.
QString T_frmNotaFiscal::crtFilial() const
{
    return notas::regimeDaFilial(texto(filial_, "crt"), texto(filial_, "tipoempresa"));
}

void T_frmNotaFiscal::primeiraExibicao()
{
    ui::comErroMostrado([this] { FormShow(); });
}

// The order matters: branch and document are loaded, then header and totals are filled, the work
// rows cleared and refilled, and only then are items counted and the number looked up. An
// exception thrown on the way skips the steps after it.
void T_frmNotaFiscal::FormShow()
{
    Connection& c = conexao();
    const DataSet& cf = _dm().ClientDataSetCf;
    // The workstation's address is the key of its rows in vendas, which keeps invoices being
    // prepared on different workstations apart.
    const QString estacao = glb_ip;
    filial_ =
        c.select(QStringLiteral("select * from filiais where codigofilial=:f"), {{QStringLiteral("f"), glb_filial}});
    if (!avulsa && Documento > 0)
        documento_ = notas::documento(c, Documento);

    // 1. The regime of the branch.
    const int crt = crtFilial().toInt();
    // The list counts from 0 and the regime from 1: regime 3 selects index 2. A value outside 1 to
    // 3 leaves the current selection alone.
    if (crt >= 1 && crt <= 3)
        cboCRT->setCurrentIndex(crt - 1);
    // Set directly because selecting the index above does not run cboCRTChange, the other place
    // that writes this global.
    glb_crtEmpresa = crtFilial();
    // 3. The marker file asks for the generation through the database's procedure.
    if (QFile::exists(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\gerarNFeSP.txt"))))
        gerarNFeSP = true;
    // Only an exact "S" counts as yes; an empty or different value is treated as not issuing NF-e.
    const bool emiteNFe = texto(cf, "EmitirNF_e") == QLatin1String("S");
    // 4.
    if (!emiteNFe)
        aviso(QStringLiteral("Sistema configurado para não emitir NF-e. Por favor configure antes nas "
                             "configurações do sistema (F7)."));
    // 5. and 6.
    PageControl1->setCurrentIndex(0);
    txtSaida->setDate(QDate::currentDate());
    const qint64 selo = cf.field(0, QStringLiteral("ultimoselonf")).asInteger();
    // A new invoice takes the seal after the last one used, a reissued one keeps it: with 120
    // stored, the field shows 121 or 120.
    txtNumeroSelo->setText(QString::number(reimitida ? selo : selo + 1));
    cboSerie->setEnabled(!reimitida);
    lblSerie->setText(texto(cf, "serieNF"));
    if (!documento_.isEmpty())
        txtEmissao->setText(
            documento_.field(0, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtOperador->setText(glb_operador);
    txtNumeroTransp->setText(lblNumero->text());
    // 7.
    if (!emiteNFe) {
        cbofinalidade->setEnabled(false);
        cboLayout->setEnabled(false);
    }
    // 8. An invoice of a document: the inclusion box instead of the item entry, the document's totals.
    if (!avulsa) {
        grpDoc->setVisible(true);
        grpitens->setVisible(false);
        grpitens->setEnabled(false);
        btImportarEnt->setEnabled(false);
        btImportarSaida->setEnabled(false);
        cboTipo->setEnabled(false);
        tsPagamentos->setEnabled(false);
        if (!documento_.isEmpty()) {
            // The document's stored totals go in first, with the net derived from them: 100.00
            // gross less 10.00 discount shows 90.00. SomarItens runs further down, once the rows
            // are in place.
            const Currency b = documento_.field(0, QStringLiteral("totalbruto")).asCurrency();
            const Currency d = documento_.field(0, QStringLiteral("desconto")).asCurrency();
            bruto->setText(b.toString());
            desconto->setText(d.toString());
            liquido->setText((b - d).toString());
        }
    }
    // 9. The work rows start empty.
    notas::limparTrabalho(c, estacao);
    AbrirItens();
    if (!avulsa) {
        // 10.
        if (!documento_.isEmpty() &&
            pergunta(QStringLiteral("Incluir o Documento ") + QString::number(Documento) + QStringLiteral(" ?"))) {
            notas::incluirDocumento(c, estacao, Documento);
            CalcularPesos();
            // AplicarTributacaoCliente looks the customer up by this field, so the code must be in
            // it before the call.
            txtcodCliente->setText(texto(documento_, "codigocliente"));
            AplicarTributacaoCliente(true);
        }
        // 11.
        SomarItens();
        CalcularPesos();
        // The CFOP is worked out from the document, with the configured outgoing CFOP passed
        // along. The result also says whether ICMS is generated and whether items may be changed;
        // the ICMS box is ticked only when both are true.
        const notas::CfopDocumento cfop = notas::cfopDoDocumento(c, documento_, texto(cf, "cfopsaida"));
        cbocfop->setText(cfop.texto);
        chkGeraIcms->setChecked(cfop.geraIcms && cfop.modificarItens);
        modificarItens = cfop.modificarItens;
        notas::aplicarCfopItens(c, estacao, cbocfop->text());
        // Read again because the line above changed the rows in the database, not in the grid.
        // This time they are sorted by tipo.
        AbrirItens(true);
        // Code 0 means the document has no customer, so the recipient is left to be chosen. This
        // call comes after the CFOP is set because it replaces the header CFOP with the one in the
        // customer's record.
        if (!documento_.isEmpty() && documento_.field(0, QStringLiteral("codigocliente")).asInteger() > 0)
            PreencherClienteDocumento(documento_);
    } else {
        // 12.
        txtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        grpitens->setVisible(true);
        grpDoc->setVisible(false);
        for (QPushButton* b : {btImportarEnt, btImportarSaida, btnAjuste})
            b->setEnabled(true);
        AbrirItens();
    }
    // 13. Only this workstation's rows are counted.
    grpitens->setTitle(QString::number(notas::itensNaNota(c, estacao)) + QStringLiteral(" ítens na nota"));
    // 14.
    carregarSeries();
    // 15.
    const QString modelo = texto(cf, "modeloDocFiscal");
    // Index 1 is chosen when NF-e is issued, whatever the configured model, or when that model
    // starts with "55"; otherwise index 0.
    cboModeloNF->setCurrentIndex(emiteNFe || modelo.startsWith(QLatin1String("55")) ? 1 : 0);
    // 16.
    if (!notas::dadosEmitenteCompletos(filial_)) {
        aviso(QStringLiteral("Dados do emitente inclompletos!\n\rPor favor, acesse o menu Arquivo > Configurações > "
                             "Filiais \n\re verifique: CNAE, Inscrição Estadual e Inscrição Municipal.\n\rNão será "
                             "possivel gerar notas fiscais."));
        // Nothing in the methods here enables the button again, so after the branch data is
        // completed the screen has to be opened anew.
        btGerar->setEnabled(false);
    }
}

// The branch's series in the series box, the default one selected, and its number.
void T_frmNotaFiscal::carregarSeries()
{
    Connection& c = conexao();
    const DataSet& cf = _dm().ClientDataSetCf;
    const DataSet series = c.select(QStringLiteral("select * from serienf where codigofilial=:f order by serie asc"),
                                    {{QStringLiteral("f"), glb_filial}});
    // Clearing also drops the user's choice, so after a reload the default series is selected
    // again.
    cboSerie->clear();
    // The series comes first in the item text, as in "1  - Balcão". AtualizarNumeroNota hands the
    // whole text to numeroNota, so a change of this layout affects the numbering lookup too.
    for (int i = 0; i < series.recordCount(); ++i)
        cboSerie->addItem(series.field(i, QStringLiteral("serie")).asString() + QStringLiteral("  - ") +
                          series.field(i, QStringLiteral("descricao")).asString());
    temSeries_ = series.recordCount() > 0;
    // Only the first three characters of the configured text are compared: "001 - Loja" matches
    // series "001". With no match the box stays on its first item, which Qt selects when items are
    // added to an empty combo; with several matches the last one wins.
    const QString padrao = texto(cf, "serieNF");
    for (int i = 0; i < series.recordCount(); ++i)
        if (series.field(i, QStringLiteral("serie")).asString() == padrao.left(3))
            cboSerie->setCurrentIndex(i);
    if (temSeries_) {
        AtualizarNumeroNota();
    } else {
        // With no series registered, the configured text is shown even though it is in no list.
        // The box is disabled so that it cannot be edited, and no number is looked up.
        cboSerie->setEditable(true);
        cboSerie->setEditText(padrao);
        cboSerie->setEnabled(false);
    }
}

// Reads this workstation's rows afresh and computes their taxes on the way. Call it after any
// change to the rows in the database, or the grid and the tax pages keep showing the old values.
void T_frmNotaFiscal::AbrirItens(bool ordenado)
{
    Connection& c = conexao();
    // The order clicked on a column title stays until another is clicked.
    QString ordem;
    // An explicit request to sort by tipo wins over the clicked column. ordemItens_ is put into
    // the SQL as text, so it must hold a valid column name; inc breaks ties and keeps rows with
    // equal values in a fixed order.
    if (ordenado)
        ordem = QStringLiteral(" order by tipo");
    else if (!ordemItens_.isEmpty())
        ordem = QStringLiteral(" order by ") + ordemItens_ + QStringLiteral(", inc");
    // Each item row carries its computed tax values (vBCICMS ... vICMSST) for the tax pages.
    itens_->setDataSet(notas::comTributosCalculados(
        c.select(sqlCamposItensVenda + QStringLiteral(" vendas where id=:e") + ordem, {{QStringLiteral("e"), glb_ip}})));
    // Must follow setDataSet, so that the tax pages are refreshed from the new rows.
    atualizarTributos();
}

void T_frmNotaFiscal::AtualizarNumeroNota()
{
    // Without registered series there is nothing to number from, so lblNumero keeps what it shows.
    if (!temSeries_)
        return;
    ui::comErroMostrado([this] {
        // An invoice of a document passes the series and number the document already has, and the
        // answer tells whether this is a reissue. A free-standing one passes an empty series and
        // 0, and reimitida is left untouched.
        const bool deDocumento = !avulsa && !documento_.isEmpty();
        const notas::NumeroNota n =
            notas::numeroNota(conexao(), glb_filial, cboSerie->currentText(), deDocumento,
                              deDocumento ? texto(documento_, "serienf") : QString(),
                              deDocumento ? documento_.field(0, QStringLiteral("nrnotafiscal")).asInteger() : 0);
        if (deDocumento)
            reimitida = n.reimitida;
        lblNumero->setText(QString::number(n.numero));
        // The transport page shows the same number, so both change together.
        txtNumeroTransp->setText(lblNumero->text());
    });
}

// Brings modificarItens in line with the CFOP text and warns when items must come from a document.
// The separador only adjusts the spacing of the message.
void T_frmNotaFiscal::aplicarCfopReferenciado(const QString& separador)
{
    modificarItens = !notas::cfopReferenciado(cbocfop->text());
    // Item entry needs both conditions: a free-standing invoice and a CFOP that does not refer to
    // another document.
    grpitens->setEnabled(avulsa && modificarItens);
    if (!modificarItens)
        aviso(atencao() + QStringLiteral(" CFOP para documento referenciado") + separador +
              QStringLiteral("não é possível incluir itens, insera apartir de um documento."));
}

// Only informs the operator; no rate is changed in this method.
void T_frmNotaFiscal::avisoCfop6101()
{
    aviso(atencao() + QStringLiteral(" os produtos vendidos ") +
          QStringLiteral("com CFOP 6.101 são automaticamente tributados em  12 % em Pernambuco.") +
          QStringLiteral("Sendo assim, o sistema irá converter qualquer alíquota cadastrada no") +
          QStringLiteral("produto para 12%."));
}

// Uses the operation last picked in btProcuraFornClick, compared by its exact code "6.101", so the
// warning returns each time the field is left while that operation stands.
void T_frmNotaFiscal::cbocfopExit()
{
    if (!operacao_.isEmpty() && texto(operacao_, "codigo") == QLatin1String("6.101"))
        avisoCfop6101();
    aplicarCfopReferenciado(QString());
    // A CFOP that refers to another document takes its items through the document inclusion.
    grpDoc->setVisible(!modificarItens);
}

// The checks run in order and the first failure ends the method with its warning, so one problem
// is reported at a time. Spaces alone count as blank. The items page opens only when CFOP,
// recipient code and CNPJ or CPF are all present.
void T_frmNotaFiscal::btnConfirmarDadosClick()
{
    if (cbocfop->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Escolha um CFOP!"));
    if (txtcodCliente->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Escolha um cliente ou um fornecedor!"));
    if (txtCnpjCpf->text().trimmed().isEmpty())
        return aviso(QStringLiteral("CNPJ ou CPF é obrigatório para emitir NF-e!. Escolha um cliente ou fornecedor com "
                                    "esses dados !"));
    tsItens->setEnabled(true);
}

void T_frmNotaFiscal::SpeedButton2Click()
{
    {
        // The inner block destroys the series screen before the list is read again.
        T_frmSerieNF f(this);
        f.showModal();
    }
    // A series registered meanwhile is offered at once.
    ui::comErroMostrado([this] { carregarSeries(); });
}

void T_frmNotaFiscal::SpeedButton8Click()
{
    // Nothing is reloaded after this: the nature box rereads its list whenever it gains focus.
    T_frmNaturezaNF f(this);
    f.showModal();
}

void T_frmNotaFiscal::btProcuraFornClick()
{
    TributacaoCFOP.clear();
    const DataSet op = notas::telasExternas().escolherOperacao(this);
    if (op.isEmpty())
        return;
    // Kept beyond this call because cbocfopExit checks its code later.
    operacao_ = op;
    cbocfop->setText(texto(op, "codigo") + QStringLiteral(" - ") + texto(op, "descricao"));
    cbocfop->setCursorPosition(0); // the code in view, not the end of the description
    TributacaoCFOP = texto(op, "tributacao");
    // An incoming operation shows and ticks the stock box; any other hides and unticks it. It is
    // done here because selecting the type by code does not run cboTipoChange. An operation that
    // is neither "S" nor "E" leaves the label and the type as they were.
    const bool entrada = texto(op, "tipo") == QLatin1String("E");
    chkEntrada->setVisible(entrada);
    chkEntrada->setChecked(entrada);
    chkGeraIcms->setChecked(texto(op, "geraicms") == QLatin1String("S"));
    if (texto(op, "tipo") == QLatin1String("S")) {
        lbltipo->setText(QStringLiteral("saída"));
        cboTipo->setCurrentIndex(1);
    } else if (entrada) {
        lbltipo->setText(QStringLiteral("entrada"));
        cboTipo->setCurrentIndex(0);
    }
    aplicarCfopReferenciado(QStringLiteral(" "));
}

// Choosing the incoming type by hand shows the stock box but does not tick it, unlike picking an
// incoming CFOP. Leaving that type unticks it, so it cannot stay ticked while hidden.
void T_frmNotaFiscal::cboTipoChange()
{
    const bool entrada = cboTipo->currentText().startsWith(QLatin1Char('0'));
    chkEntrada->setVisible(entrada);
    if (!entrada)
        chkEntrada->setChecked(false);
}

void T_frmNotaFiscal::cboNaturezaOperacaoEnter()
{
    ui::comErroMostrado([this] {
        // clear() also empties the edit line, so the current text is saved and put back; a nature
        // typed by hand that is not in the list survives the refresh.
        const QString atual = cboNaturezaOperacao->currentText();
        cboNaturezaOperacao->clear();
        cboNaturezaOperacao->addItems(notas::naturezasOferecidas(conexao(), glb_filial));
        cboNaturezaOperacao->setEditText(atual);
    });
}

void T_frmNotaFiscal::cboNaturezaOperacaoSelect()
{
    // The natures are compared by exact text, case and missing accents included. A nature
    // registered with another spelling, such as "Transferência", does not unlock the cost price.
    const QString n = cboNaturezaOperacao->currentText();
    const bool custo = n == QLatin1String("Transferencia") || n == QLatin1String("Remessa") ||
                       n == QLatin1String("Retorno de remessa para venda fora do estabelecimento");
    chkUsaPrecoCusto->setEnabled(custo);
    if (!custo)
        chkUsaPrecoCusto->setChecked(false);
    const bool devolucao = n == QLatin1String("Devolucao");
    // Only a return lets the regime be chosen freely; for other natures the box goes back to the
    // branch's regime and is locked.
    if (!devolucao) {
        const int crt = crtFilial().toInt();
        if (crt >= 1 && crt <= 3)
            cboCRT->setCurrentIndex(crt - 1);
    }
    cboCRT->setEnabled(devolucao);
}

void T_frmNotaFiscal::cbofinalidadeChange()
{
    // This test needs the whole item text while the one below looks at the first digit alone, so
    // rewording the item in finalidades() would break only this one.
    if (cbofinalidade->currentText() == QLatin1String("2 - NF_e Complementar"))
        cboNaturezaOperacao->setEditText(QStringLiteral("NF-e Complementar"));
    // Complementary and adjustment invoices refer to another document.
    const QString f = cbofinalidade->currentText().left(1);
    if (f == QLatin1String("2") || f == QLatin1String("3"))
        mostrarReferenciada(true);
}

void T_frmNotaFiscal::cboCRTChange()
{
    // The leading digit is the regime, so "3 - ..." stores "3". It is stored before the items are
    // reopened, so their taxes are computed with the new regime already in place.
    glb_crtEmpresa = cboCRT->currentText().left(1);
    ui::comErroMostrado([this] { AbrirItens(); });
}

void T_frmNotaFiscal::cboModeloChange()
{
    chkEndEmp->setEnabled(cboModelo->currentText().startsWith(QLatin1Char('3')));
}

void T_frmNotaFiscal::BuscarCliente()
{
    // "0" marks the recipient as a customer; with any other value AplicarTributacaoCliente does
    // nothing.
    codfornecedor = QStringLiteral("0");
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
    if (r.vazio())
        return;
    // Also fills txtcodCliente, which the next call uses to find the customer.
    PreencherDadosCliente(r.cliente);
    ui::comErroMostrado([this] { AplicarTributacaoCliente(true); });
}

void T_frmNotaFiscal::BuscarFornecedor()
{
    const DataSet f = notas::telasExternas().escolherFornecedor(this);
    if (f.isEmpty())
        return;
    txtNome->setText(texto(f, "razaosocial"));
    // Joins the two trimmed document columns, so with only one filled in the result is that one: a
    // blank CPF leaves just the CGC.
    txtCnpjCpf->setText(texto(f, "CPF").trimmed() + texto(f, "CGC").trimmed());
    txtEndereco->setText(texto(f, "ENDERECO"));
    txtNumero->setText(texto(f, "numero"));
    txtBairro->setText(texto(f, "BAIRRO"));
    TxtCep->setText(texto(f, "CEP"));
    txtMunicipio->setText(texto(f, "CIDADE"));
    txtFone->setText(notas::formatarTelefone(texto(f, "TELEFONE")));
    TxtEstado->setText(texto(f, "ESTADO"));
    txtInscricao->setText(texto(f, "INSCRICAO"));
    txtcodCliente->setText(texto(f, "Codigo"));
    // The supplier's code here keeps customer taxation from being applied to this invoice.
    codfornecedor = texto(f, "Codigo");
    // The order is state, CNPJ, CPF, the same as where a customer fills it.
    comprador_ = {texto(f, "ESTADO"), texto(f, "CGC"), texto(f, "CPF")};
}

void T_frmNotaFiscal::PreencherDadosCliente(const DataSet& cli)
{
    txtNome->setText(texto(cli, "nome"));
    txtcodCliente->setText(texto(cli, "codigo"));
    txtCnpjCpf->setText(notas::documentoCliente(cli));
    txtEndereco->setText(texto(cli, "endereco"));
    txtNumero->setText(texto(cli, "numero"));
    txtBairro->setText(texto(cli, "bairro"));
    TxtCep->setText(texto(cli, "cep"));
    txtMunicipio->setText(texto(cli, "cidade"));
    txtFone->setText(notas::formatarTelefone(texto(cli, "telefone")));
    TxtEstado->setText(texto(cli, "estado"));
    // Stored without dots and hyphens: "12.345-6" becomes "123456".
    txtInscricao->setText(texto(cli, "inscricao").remove(QLatin1Char('.')).remove(QLatin1Char('-')));
    txtEmailDest->setText(texto(cli, "email"));
    comprador_ = {texto(cli, "estado"), texto(cli, "cnpj"), texto(cli, "cpf")};
}

// Finds the customer by the document's customer code or by its loyalty card value, both compared
// with clientes.codigo. If both match different customers, the first row returned is used; if none
// matches, the recipient fields stay as they are.
void T_frmNotaFiscal::PreencherClienteDocumento(const DataSet& doc)
{
    const DataSet cli = conexao().select(
        QStringLiteral("select * from clientes where codigo=:c or codigo=:k"),
        {{QStringLiteral("c"), texto(doc, "codigocliente")}, {QStringLiteral("k"), texto(doc, "cartaofidelidade")}});
    if (cli.isEmpty())
        return;
    txtNome->setText(texto(cli, "nome"));
    // The CNPJ is written after the CPF, so it wins when both are filled in. With neither, the
    // field keeps its earlier content.
    if (!texto(cli, "cpf").trimmed().isEmpty())
        txtCnpjCpf->setText(texto(cli, "cpf"));
    if (!texto(cli, "cnpj").trimmed().isEmpty())
        txtCnpjCpf->setText(texto(cli, "cnpj"));
    txtEndereco->setText(texto(cli, "endereco"));
    txtNumero->setText(texto(cli, "numero"));
    txtBairro->setText(texto(cli, "bairro"));
    TxtCep->setText(texto(cli, "cep"));
    txtMunicipio->setText(texto(cli, "cidade"));
    txtFone->setText(notas::formatarTelefone(texto(cli, "telefone")));
    TxtEstado->setText(texto(cli, "estado"));
    txtInscricao->setText(texto(cli, "inscricao"));
    txtcodCliente->setText(texto(cli, "codigo"));
    cbocfop->setText(texto(cli, "cfopnfe"));
    comprador_ = {texto(cli, "estado"), texto(cli, "cnpj"), texto(cli, "cpf")};
}

// Works only for a customer and with ICMS generation ticked; otherwise it returns without touching
// anything. The customer is read again by code, so the taxation comes from the current record and
// not from the screen.
void T_frmNotaFiscal::AplicarTributacaoCliente(bool comAviso)
{
    if (codfornecedor != QLatin1String("0") || !chkGeraIcms->isChecked())
        return;
    Connection& c = conexao();
    const DataSet cli = notas::cliente(c, txtcodCliente->text());
    if (cli.isEmpty())
        return;
    PreencherDadosCliente(cli);
    // The CFOP changes and the rows are reread only when the function reports that it applied the
    // customer's rates; otherwise the header keeps its CFOP and no message appears.
    if (notas::aplicarTributacaoCliente(c, glb_ip, cli)) {
        cbocfop->setText(texto(cli, "cfopnfe"));
        AbrirItens();
        if (comAviso)
            aviso(QStringLiteral("ICMS,ICMS-T,Margem de Valor, repassados de acordo com o cadastro dos clientes !"));
    }
}

void T_frmNotaFiscal::txtSaidaExit()
{
    const QDate emissao = QDate::fromString(txtEmissao->text(), QStringLiteral("dd/MM/yyyy"));
    // A blank or unreadable issue date turns the check off, and leaving on the day of issue is
    // accepted. A refused date is replaced by today's and the focus goes back to the field.
    if (emissao.isValid() && txtSaida->date() < emissao) {
        aviso(QStringLiteral("Data saida não pode ser menor que data de emissão !"));
        txtSaida->setDate(QDate::currentDate());
        txtSaida->setFocus();
    }
}

void T_frmNotaFiscal::keyPressEvent(QKeyEvent* e)
{
    // Has the same effect as the marker file read in FormShow. The key only switches the flag on;
    // pressing it again does not switch it off.
    if (e->key() == Qt::Key_ScrollLock) {
        gerarNFeSP = true;
        aviso(QStringLiteral("NF-e será gerada por SP"));
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Works in three stages: it blocks keys on list-only combos, handles Delete on the item grid, then
// sends focus changes to the Enter and Exit methods. Returning true swallows an event; the rest
// goes on to the base form.
bool T_frmNotaFiscal::eventFilter(QObject* watched, QEvent* event)
{
    // Combos whose value must come from their list take no key but Enter.
    static const QStringList soLista = {QStringLiteral("cboTipo"),        QStringLiteral("cboCRT"),
                                        QStringLiteral("cboSerie"),       QStringLiteral("cbofinalidade"),
                                        QStringLiteral("cbotipoemissao"), QStringLiteral("cboModeloNF"),
                                        QStringLiteral("cboLayout"),      QStringLiteral("cboInfoComplementar"),
                                        QStringLiteral("cboCFOPitem")};
    // A combo is covered only if its object name is in the list above and this filter is installed
    // on it, so a new one needs both.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched) &&
        soLista.contains(watched->objectName())) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab still moves on, and opening the list (F4, Alt+Down) lets the keyboard choose from it.
        const bool abreLista =
            k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
        const bool move = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        // Letters and plain arrow keys are swallowed, so the value cannot change by accident: Down
        // alone is dropped, while Alt+Down passes and opens the list.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && !abreLista && !move)
            return true;
    }
    if (event->type() == QEvent::KeyPress && watched == DBGrid1 &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The event ends here, so the grid does not process the same key as well.
        ExcluirItem();
        return true;
    }
    if (ui::Form::focoEntreCampos(event)) {
        // focoEntreCampos has already picked out the focus events that matter, so whatever is not
        // FocusIn is treated as leaving.
        const bool entra = event->type() == QEvent::FocusIn;
        // Asked first: when it reports the event as its own, none of the branches below run. Only
        // one branch runs per event, so a widget handled there must not be expected to react here
        // too.
        if (focoComplementos(watched, entra))
            ; // payments, transport, taxes and the referenced document
        else if (entra && watched == cboNaturezaOperacao)
            cboNaturezaOperacaoEnter();
        else if (entra && watched == cboCFOPitem)
            cboCFOPitemEnter();
        else if (entra && watched == txtIcmsItem && !chkGeraIcms->isChecked())
            txtIcmsItem->setText(QStringLiteral("0"));
        else if (!entra && watched == txtSaida)
            txtSaidaExit();
        else if (!entra && watched == cbocfop)
            cbocfopExit();
        else if (!entra && watched == txtcodigo)
            txtcodigoExit();
        else if (!entra && watched == cboCFOPitem)
            // After the warning of a recipient without UF a click on a button goes on; a refused CFOP
            // keeps the box.
            ui::conferirSaida(event, [this] { return cboCFOPitemExit(); });
        else if (!entra && watched == txtDoc)
            txtDocExit();
        else if (!entra && watched == desconto)
            descontoExit();
    }
    // Focus events reach the base form even after a handler ran, so its own focus handling still
    // takes place.
    return ui::Form::eventFilter(watched, event);
}
