/*
 * Takes a customer's financial entry: value, instalments, dates and form of payment, with side
 * panels for cheque and card and a grid of the planned instalments. The plan is kept in the table
 * caixas under the workstation's address, not in the form: recarregarPlano reads it back after a
 * change, and both redoing and closing call credito::desfazerPlano for the station. Most rules run
 * when the focus leaves a field, and several handlers rewrite txtValor, so the current value is
 * taken from that field through valor(). primeiraExibicao fills the lists and decides by parameter
 * which group of fields is seen.
 */
#include "credit/screens/T_FrmLcDB.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/Servicos.h"
#include "credit/screens/T_frmaltcheques.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used for text that goes into entry fields and is read back by ui::valorDoCampo, so it has no
// thousands separators: 1234.5 becomes "1234.50".
QString fLc2(Currency v)
{
    return v.format(u"##0.00");
}

} // namespace

// dp drives behaviour, as primeiraExibicao compares it to choose what is enabled, while banner is
// only shown, in the heading and on the confirm button. An empty cliente is accepted and gives
// code 0 and no name. The order of construction matters: Panel2 has to exist before criarOpcoes,
// and both helper methods have to run before the handlers below are attached to their widgets.
T_FrmLcDB::T_FrmLcDB(const DataSet& cliente, const QString& dp, const QString& banner, QWidget* owner)
    : ui::Form(owner), dpfinanceiro(dp), cliente_(cliente), sessao_(sessaoAtual()), parametros_(parametrosAtuais())
{
    setObjectName(QStringLiteral("T_FrmLcDB"));
    setWindowTitle(glb_titulo.isEmpty() ? QStringLiteral("VO Rudavara") : glb_titulo);
    codigo_ = cliente.isEmpty() ? 0 : cliente.field(0, QStringLiteral("codigo")).asInteger();
    nome_ = cliente.isEmpty() ? QString() : cliente.field(0, QStringLiteral("nome")).asString();
    filial = sessao_.filial;

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Lançamento:"), this));
    lbltipo = new QLabel(banner, this);
    lbltipo->setObjectName(QStringLiteral("lbltipo"));
    QFont fn = lbltipo->font();
    fn.setBold(true);
    fn.setPointSize(fn.pointSize() + 4);
    lbltipo->setFont(fn);
    topo->addWidget(lbltipo);
    Label2 = new QLabel(nome_, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    topo->addWidget(Label2, 1);
    raiz->addLayout(topo);

    Panel2 = new QGroupBox(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* p2 = new QGridLayout(Panel2);
    p2->addWidget(new QLabel(QStringLiteral("Valor Financ. R$:"), Panel2), 0, 0);
    txtValor = valorNomeado(Panel2, "txtValor");
    p2->addWidget(txtValor, 0, 1);
    p2->addWidget(new QLabel(QStringLiteral("Tx.Jur. Mes:"), Panel2), 0, 2);
    taxajuros = valorNomeado(Panel2, "taxajuros");
    taxajuros->setEnabled(false);
    p2->addWidget(taxajuros, 0, 3);
    p2->addWidget(new QLabel(QStringLiteral("Filial:"), Panel2), 0, 4);
    cbofilial = new QComboBox(Panel2);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    p2->addWidget(cbofilial, 0, 5);

    GroupBox3 = new QGroupBox(Panel2);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* g3 = new QGridLayout(GroupBox3);
    g3->addWidget(new QLabel(QStringLiteral("Parcelas/Dias:"), GroupBox3), 0, 0);
    TxtParcel = new QComboBox(GroupBox3);
    TxtParcel->setObjectName(QStringLiteral("TxtParcel"));
    TxtParcel->setEditable(true);
    // Numbers are padded to two digits, so 7 appears as "07" while 120 stays "120".
    for (int i = 1; i <= 160; ++i)
        TxtParcel->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    // The first item added to a combo box becomes its current one, so without this the field would
    // open with "01" already filled in.
    TxtParcel->setEditText(QString());
    TxtParcel->setCompleter(nullptr); // "1" is one instalment, not the "10" of the list
    // Digits only, but blank is allowed: TxtParcelExit reads a blank as 0 and does nothing. The
    // list is a help and not a limit, since other numbers can be typed.
    TxtParcel->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtParcel));
    g3->addWidget(TxtParcel, 0, 1);
    TxtIntervalo = campoNomeado(GroupBox3, "TxtIntervalo", 3);
    TxtIntervalo->setText(QStringLiteral("30"));
    TxtIntervalo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtIntervalo));
    g3->addWidget(TxtIntervalo, 0, 2);
    g3->addWidget(new QLabel(QStringLiteral("Data do Lanc."), GroupBox3), 0, 3);
    txtData = new QDateEdit(GroupBox3);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g3->addWidget(txtData, 0, 4);
    g3->addWidget(new QLabel(QStringLiteral("Vr. Parcela:"), GroupBox3), 1, 0);
    txtVrParcel = valorNomeado(GroupBox3, "txtVrParcel");
    txtVrParcel->setEnabled(false);
    g3->addWidget(txtVrParcel, 1, 1);
    g3->addWidget(new QLabel(QStringLiteral("Classificação:"), GroupBox3), 1, 2);
    CboClass2 = new QComboBox(GroupBox3);
    CboClass2->setObjectName(QStringLiteral("CboClass2"));
    CboClass2->setEditable(true);
    g3->addWidget(CboClass2, 1, 3);
    ChkCH2 = new QCheckBox(QStringLiteral("Em CHEQUE"), GroupBox3);
    ChkCH2->setObjectName(QStringLiteral("ChkCH2"));
    g3->addWidget(ChkCH2, 1, 4);
    g3->addWidget(new QLabel(QStringLiteral("Obs:"), GroupBox3), 2, 0);
    Memo1 = new QPlainTextEdit(GroupBox3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    Memo1->setMaximumHeight(50);
    g3->addWidget(Memo1, 2, 1, 1, 4);
    p2->addWidget(GroupBox3, 1, 0, 1, 6);
    criarOpcoes();
    p2->addWidget(GroupBox1, 2, 0, 1, 6);
    auto* bb = new QHBoxLayout;
    BitBtn3 = botaoNomeado(Panel2, "BitBtn3", QStringLiteral("Confirma: ") + banner);
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    bb->addWidget(BitBtn3);
    bb->addWidget(btFechar);
    p2->addLayout(bb, 3, 0, 1, 6);
    raiz->addWidget(Panel2);
    criarPaineis();
    raiz->addWidget(pnlCheque);
    raiz->addWidget(Panel6);
    raiz->addWidget(Panel5, 1);

    new ui::SaidaDoCampo(txtValor, [this] { txtValorExit(); });
    new ui::SaidaDoCampo(TxtParcel, [this] { TxtParcelExit(); });
    new ui::SaidaDoCampo(txtVrParcel, [this] { txtVrParcelExit(); });
    // The entry date may lie in the past but not after the session date; a later one is pulled
    // back without a message.
    new ui::SaidaDoCampo(txtData, [this] {
        if (txtData->date() > sessao_.data)
            txtData->setDate(sessao_.data);
    });
    // A blank interval becomes 0, so the field holds digits once the focus has left it.
    new ui::SaidaDoCampo(TxtIntervalo, [this] {
        if (TxtIntervalo->text().trimmed().isEmpty())
            TxtIntervalo->setText(QStringLiteral("0"));
    });
    // Leaving through Fechar skips the check, otherwise the message would stand in the way of
    // closing. Blank is accepted as no classification.
    new ui::SaidaDoCampo(CboClass2, [this] {
        if (btFechar->hasFocus() || CboClass2->currentText().trimmed().isEmpty())
            return;
        bool achou = false;
        // Only the first four characters are compared. An item is code, two spaces and
        // description, so with a four-character code such as 0012, typing just "0012" is enough to
        // match.
        for (int i = 0; i < CboClass2->count(); ++i)
            achou = achou || CboClass2->itemText(i).left(4) == CboClass2->currentText().left(4);
        if (!achou) {
            T_frmMensagens::Mensagem(QStringLiteral("Classificação não encontrada !"), u'I', {mbOk});
            CboClass2->setFocus();
        }
    });
    new ui::EntradaNoCampo(entrada, [this] { entradaEnter(); });
    new ui::SaidaDoCampo(entrada, [this] { entradaExit(); });
    new ui::SaidaDoCampo(DataVenc, [this] { DataVencExit(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ChkDH, &QCheckBox::clicked, this, [this](bool v) {
        if (v)
            ChkDHClick();
    });
    // Unlike the other payment boxes this one listens to toggled, which also fires when code sets
    // the tick. primeiraExibicao ticks it for "Emprestimo CH" and relies on ChkCH2Click running to
    // fill the cheque panel; clicked would answer the operator alone.
    connect(ChkCH2, &QCheckBox::toggled, this, [this](bool v) {
        if (v)
            ChkCH2Click();
    });
    connect(ChkCH, &QCheckBox::clicked, this, [this](bool v) {
        if (v)
            ChkCHClick();
    });
    connect(CHkCA, &QCheckBox::clicked, this, [this](bool v) {
        if (v)
            CHkCAClick();
    });
}

// Creates GroupBox1 inside Panel2, so disabling Panel2 also locks these options. The caller places
// the group in the layout.
void T_FrmLcDB::criarOpcoes()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Opções:"), Panel2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(GroupBox1);
    SpeedButton1 = botaoNomeado(GroupBox1, "SpeedButton1", QStringLiteral("&Tabela Juros"));
    g->addWidget(SpeedButton1, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Classificação:"), GroupBox1), 0, 1);
    txtclasse = campoNomeado(GroupBox1, "txtclasse", 4);
    g->addWidget(txtclasse, 0, 2);
    chkentrada = new QCheckBox(QStringLiteral("Venda c/ Entrada"), GroupBox1);
    chkentrada->setObjectName(QStringLiteral("chkentrada"));
    g->addWidget(chkentrada, 1, 0);
    CboEntrada = new QComboBox(GroupBox1);
    CboEntrada->setObjectName(QStringLiteral("CboEntrada"));
    // Each entry begins with a two-letter code; CA is also the tipopagamento value that
    // BitBtn4Click looks for.
    CboEntrada->addItems({QStringLiteral("DH - Dinheiro"), QStringLiteral("CH - Cheque"), QStringLiteral("CA - Cartão")});
    g->addWidget(CboEntrada, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Entrada  R$:"), GroupBox1), 1, 2);
    entrada = valorNomeado(GroupBox1, "entrada");
    g->addWidget(entrada, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("1º Vencimento:"), GroupBox1), 2, 0);
    DataVenc = new QDateEdit(GroupBox1);
    DataVenc->setObjectName(QStringLiteral("DataVenc"));
    DataVenc->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(DataVenc, 2, 1);
    auto* forma = new QGroupBox(QStringLiteral("Forma de Pagamento"), GroupBox1);
    auto* fl = new QHBoxLayout(forma);
    ChkCH = new QCheckBox(QStringLiteral("Cheque"), forma);
    ChkCH->setObjectName(QStringLiteral("ChkCH"));
    ChkDH = new QCheckBox(QStringLiteral("Á vista"), forma);
    ChkDH->setObjectName(QStringLiteral("ChkDH"));
    CHkCA = new QCheckBox(QStringLiteral("Cartão"), forma);
    CHkCA->setObjectName(QStringLiteral("CHkCA"));
    ChkCR = new QCheckBox(QStringLiteral("Crediário"), forma);
    ChkCR->setObjectName(QStringLiteral("ChkCR"));
    // Crediário is the default. The boxes do not exclude each other by themselves: the handlers of
    // the other forms of payment clear this tick.
    ChkCR->setChecked(true);
    for (QCheckBox* c : {ChkCH, ChkDH, CHkCA, ChkCR})
        fl->addWidget(c);
    g->addWidget(forma, 3, 0, 1, 4);
    rdSemanal = new QRadioButton(QStringLiteral("Semanal"), GroupBox1);
    rdSemanal->setObjectName(QStringLiteral("rdSemanal"));
    rdQuinzenal = new QRadioButton(QStringLiteral("Quinzenal"), GroupBox1);
    rdQuinzenal->setObjectName(QStringLiteral("rdQuinzenal"));
    rdMensal = new QRadioButton(QStringLiteral("Mensal"), GroupBox1);
    rdMensal->setObjectName(QStringLiteral("rdMensal"));
    g->addWidget(rdSemanal, 4, 0);
    g->addWidget(rdQuinzenal, 4, 1);
    g->addWidget(rdMensal, 4, 2);
}

// Creates the cheque, card and plan panels, all hidden at first. Their parent is the form and not
// Panel2, so they can still be used while Panel2 is disabled.
void T_FrmLcDB::criarPaineis()
{
    pnlCheque = new QGroupBox(QStringLiteral("Cheque"), this);
    pnlCheque->setObjectName(QStringLiteral("pnlCheque"));
    auto* c = new QFormLayout(pnlCheque);
    TxtBanco = new QComboBox(pnlCheque);
    TxtBanco->setObjectName(QStringLiteral("TxtBanco"));
    TxtBanco->setEditable(true);
    SpeedButton3 = botaoNomeado(pnlCheque, "SpeedButton3", QStringLiteral("+"));
    SpeedButton3->setToolTip(QStringLiteral("Cadastro de bancos"));
    // The click handler below calls the service without testing it, so this state is what keeps an
    // absent one from being called. It is read once, which means the service must be installed
    // before the form is created.
    SpeedButton3->setEnabled(bool(credito::servicos().cadastroBancos));
    {
        auto* linha = new QHBoxLayout;
        linha->addWidget(TxtBanco, 1);
        linha->addWidget(SpeedButton3);
        c->addRow(QStringLiteral("Banco:"), linha);
    }
    TxtAgencia = campoNomeado(pnlCheque, "TxtAgencia", 8);
    c->addRow(QStringLiteral("Agência:"), TxtAgencia);
    TxtCheque = campoNomeado(pnlCheque, "TxtCheque", 9);
    TxtCheque->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtCheque));
    c->addRow(QStringLiteral("Cheque nr.:"), TxtCheque);
    TxtVencimento = new QDateEdit(pnlCheque);
    TxtVencimento->setObjectName(QStringLiteral("TxtVencimento"));
    TxtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    c->addRow(QStringLiteral("Vencimento:"), TxtVencimento);
    TxtNome = campoNomeado(pnlCheque, "TxtNome", 30);
    c->addRow(QStringLiteral("Nome do cheque:"), TxtNome);
    txtcpfcheque = campoNomeado(pnlCheque, "txtcpfcheque", 14);
    c->addRow(QStringLiteral("CPF/CNPJ Cheque:"), txtcpfcheque);
    BitOkcheque2 = botaoNomeado(pnlCheque, "BitOkcheque2", QStringLiteral("OK"));
    c->addRow(BitOkcheque2);
    pnlCheque->hide();

    Panel6 = new QGroupBox(QStringLiteral("Cartão"), this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* k = new QFormLayout(Panel6);
    ComboCartao = new QComboBox(Panel6);
    ComboCartao->setObjectName(QStringLiteral("ComboCartao"));
    SpeedButton4 = botaoNomeado(Panel6, "SpeedButton4", QStringLiteral("+"));
    SpeedButton4->setToolTip(QStringLiteral("Cadastro de cartões"));
    SpeedButton4->setEnabled(bool(credito::servicos().cadastroCartoes));
    {
        auto* linha = new QHBoxLayout;
        linha->addWidget(ComboCartao, 1);
        linha->addWidget(SpeedButton4);
        k->addRow(QStringLiteral("Cartão"), linha);
    }
    Txtnumero = campoNomeado(Panel6, "Txtnumero", 25);
    k->addRow(QStringLiteral("Número:"), Txtnumero);
    BitBtn4 = botaoNomeado(Panel6, "BitBtn4", QStringLiteral("OK"));
    k->addRow(BitBtn4);
    Panel6->hide();

    Panel5 = new QGroupBox(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* p5 = new QVBoxLayout(Panel5);
    DBGrid1 = new QTableView(Panel5);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Clique duplo para alterar a parcela"));
    model_ = new DataSetModel(this);
    model_->setColumns({{QStringLiteral("Nrparcela"), QStringLiteral("Parc.")},
                        {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("#,##0.00"),
                         Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("vencimento"), QStringLiteral("Venc.")},
                        {QStringLiteral("tipopagamento"), QStringLiteral("Pgt.")}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, plano_);
    p5->addWidget(DBGrid1, 1);
    auto* b = new QHBoxLayout;
    BitBtn1 = botaoNomeado(Panel5, "BitBtn1", QStringLiteral("&Lançar"));
    BitFechar = botaoNomeado(Panel5, "BitFechar", QStringLiteral("&Refazer"));
    b->addWidget(BitBtn1);
    b->addWidget(BitFechar);
    p5->addLayout(b);
    Panel5->hide();
    connect(BitOkcheque2, &QPushButton::clicked, this, [this] { BitOkcheque2Click(); });
    // The bank list is filled again after the registration screen returns, so a bank added there
    // can be chosen at once.
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        credito::servicos().cadastroBancos(this);
        encherBancos();
        TxtBanco->setFocus();
    });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] {
        credito::servicos().cadastroCartoes(this);
        encherCartoes();
        ComboCartao->setFocus();
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitFechar, &QPushButton::clicked, this, [this] { BitFecharClick(); });
    // The grid is loaded again however the dialog was closed, because its rows come from the
    // database and not from the dialog.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        T_frmaltcheques f(this);
        f.showModal();
        recarregarPlano();
    });
}

// Prepares the form on its first display. The branch and class lists share one error block: a
// failing query skips the rest of that block, and the form still opens with its dates and groups
// set.
void T_FrmLcDB::primeiraExibicao()
{
    const bool escolher = parametros_.cf.texto(QStringLiteral("escolherfiliallctdb")) == QLatin1String("S");
    ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        const DataSet f = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        for (int i = 0; i < f.recordCount(); ++i)
            cbofilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               f.field(i, QStringLiteral("descricao")).asString());
        // With escolherfiliallctdb "S" nothing is preselected and the operator picks the branch.
        // Otherwise the session's branch is found by the start of the text, as items read code,
        // blank, description, and the box is locked.
        cbofilial->setCurrentIndex(escolher ? -1 : cbofilial->findText(sessao_.filial, Qt::MatchStartsWith));
        cbofilial->setEnabled(escolher);
        const DataSet cl = c.select(QStringLiteral("select codigo, descricao from classe where codigofilial=:f"),
                                    {{QStringLiteral("f"), sessao_.filial}});
        for (int i = 0; i < cl.recordCount(); ++i)
            CboClass2->addItem(cl.field(i, QStringLiteral("codigo")).asString() + QStringLiteral("  ") +
                               cl.field(i, QStringLiteral("descricao")).asString());
        // Clears the first class, which the combo box made current on its own, so that no
        // classification is proposed. Without classes for the branch the field is disabled.
        CboClass2->setEditText(QString());
        CboClass2->setEnabled(cl.recordCount() > 0);
    });
    encherBancos();
    encherCartoes();
    // One month after the session date. Qt shortens the day where needed, so 31 January leads to
    // the last day of February.
    DataVenc->setDate(sessao_.data.addMonths(1));
    txtData->setDate(sessao_.data);
    txtData->setEnabled(parametros_.cf.texto(QStringLiteral("CliData")) != QLatin1String("N"));
    const bool perClasse = parametros_.cf.texto(QStringLiteral("PerClasse")) == QLatin1String("S");
    // The two groups are alternatives and exactly one is visible: the class options with down
    // payment and first due date for PerClasse "S", the instalment fields otherwise.
    GroupBox1->setVisible(perClasse);
    GroupBox3->setVisible(!perClasse);
    // A test of the beginning only, so "Emprestimo CH" gets the interest rate too, besides the
    // cheque setting below.
    if (dpfinanceiro.startsWith(QLatin1String("Emprestimo")))
        taxajuros->setEnabled(true);
    if (dpfinanceiro == QLatin1String("Emprestimo CH")) {
        // The tick has to be set here for ChkCH2Click to run and fill in the cheque data; after
        // that it is locked, as this kind of entry is made by cheque.
        ChkCH2->setChecked(true);
        ChkCH2->setEnabled(false);
    }
    // Ticking ChkCH2 above has just opened the panel. It is put away so that the value is typed
    // first, and txtValorExit brings it back.
    pnlCheque->hide();
    txtValor->setFocus();
    txtValor->selectAll();
}

// Escape goes through close(), so the plan is undone in closeEvent just as with the Fechar button.
void T_FrmLcDB::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Undoes the station's plan on each close. An error is shown but does not keep the window open.
void T_FrmLcDB::closeEvent(QCloseEvent* e)
{
    ui::comErroMostrado([&] { credito::desfazerPlano(_dm3().ConnecDm3, sessao_.estacao); });
    ui::Form::closeEvent(e);
}

// Read from the field on each call, so handlers that rewrite txtValor in turn each see the latest
// amount.
Currency T_FrmLcDB::valor() const
{
    return ui::valorDoCampo(txtValor);
}

// The cut comes before the trim, so "12  " gives "12" and a blank field gives an empty string.
QString T_FrmLcDB::codigoClasse() const
{
    return txtclasse->text().left(4).trimmed();
}

// Keeps the typed value in Vlrliquido and, for an entry by cheque, moves on to the cheque data.
// The test of visibility prevents an open panel from taking the focus again.
void T_FrmLcDB::txtValorExit()
{
    Vlrliquido = valor();
    if (ChkCH2->isChecked() && !pnlCheque->isVisible()) {
        pnlCheque->show();
        TxtBanco->setFocus();
    }
}

// Works in two directions. With a value present the instalment is calculated and locked: 100.00 in
// 3 shows 33.33. Without one, the instalment field opens for typing and txtVrParcelExit works out
// the total. A count of 0 or blank returns first, which also rules out a division by zero.
void T_FrmLcDB::TxtParcelExit()
{
    const int n = TxtParcel->currentText().trimmed().toInt();
    if (n <= 0)
        return;
    if (valor() > Currency()) {
        txtVrParcel->setText((valor() / std::int64_t(n)).format(u"##0.00"));
        txtVrParcel->setEnabled(false);
    } else {
        txtVrParcel->setEnabled(true);
        txtVrParcel->setFocus();
    }
}

// Counterpart of TxtParcelExit for a typed instalment: 50.00 with 4 instalments puts 200.00 in the
// value field and locks the instalment again. A value already present is left alone.
void T_FrmLcDB::txtVrParcelExit()
{
    const Currency p = ui::valorDoCampo(txtVrParcel);
    txtVrParcel->setText(p.format(u"##0.00"));
    if (valor() <= Currency()) {
        txtValor->setText(fLc2(p * std::int64_t(TxtParcel->currentText().toInt())));
        txtVrParcel->setEnabled(false);
    }
    // Asked a second time because the product may still be 0, when the instalment or the count is
    // 0; the operator is then sent to the value field.
    if (valor() <= Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor não pode ser 0 !"), u'E', {mbOk});
        txtValor->setFocus();
    }
}

// Gives the former down payment back to the value before a new one is typed; entradaExit then
// takes the new one off. From 500.00 a down payment of 100.00 leaves 400.00; on return to the
// field the value is 500.00 again, and 150.00 leaves 350.00. Without this step both amounts would
// be deducted.
void T_FrmLcDB::entradaEnter()
{
    txtValor->setText(fLc2(valor() + ui::valorDoCampo(entrada)));
    entrada->setText(QStringLiteral("0.00"));
}

void T_FrmLcDB::entradaExit()
{
    const Currency e = ui::valorDoCampo(entrada);
    txtValor->setText(fLc2(valor() - e));
    // Once an amount is given, the tick is cleared and locked; BitFecharClick unlocks it.
    if (e > Currency()) {
        chkentrada->setChecked(false);
        chkentrada->setEnabled(false);
    }
}

// Paying at once needs neither down payment nor credit, so both are cleared first and the
// confirmation runs straight away without a click on its button.
void T_FrmLcDB::ChkDHClick()
{
    entrada->setText(QStringLiteral("0.00"));
    ChkCR->setChecked(false);
    BitBtn3Click();
}

// Opens the cheque panel with the customer as the presumed holder: the name cut to 30 characters,
// the cpf when there is a customer row, and a due date one month ahead. That date can be changed
// only with the right clialterarvencimento.
void T_FrmLcDB::ChkCH2Click()
{
    ChkCR->setChecked(false);
    pnlCheque->show();
    TxtVencimento->setDate(sessao_.data.addMonths(1));
    TxtNome->setText(nome_.left(30));
    txtcpfcheque->setText(cliente_.isEmpty() ? QString() : cliente_.field(0, QStringLiteral("cpf")).asString());
    TxtVencimento->setEnabled(acesso::temDireito(QStringLiteral("clialterarvencimento")));
}

// Starts the cheque's due date from the first due date of the options; BitOkcheque2Click carries
// the accepted date back to DataVenc.
void T_FrmLcDB::ChkCHClick()
{
    TxtVencimento->setDate(DataVenc->date());
    ChkCR->setChecked(false);
    pnlCheque->show();
}

void T_FrmLcDB::CHkCAClick()
{
    ChkCR->setChecked(false);
    Panel6->show();
}

// Bank, branch and cheque number are required, while holder and document may stay blank. The
// cheque's due date then becomes the first due date.
void T_FrmLcDB::BitOkcheque2Click()
{
    if (TxtBanco->currentText().trimmed().isEmpty() || TxtAgencia->text().trimmed().isEmpty() ||
        TxtCheque->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Banco,agência ou nr. do cheque em branco !"), u'E', {mbOk});
        return;
    }
    DataVenc->setDate(TxtVencimento->date());
    // The focus moves first: a panel hidden under the focus would hand it to the value field.
    if (taxajuros->isEnabled())
        taxajuros->setFocus();
    else
        TxtParcel->setFocus();
    pnlCheque->hide();
}

// Writes the chosen card into the station's plan rows that are paid by card, so those rows have to
// exist already; with none, the update changes nothing. The grid is loaded again afterwards to
// show what the table holds.
void T_FrmLcDB::BitBtn4Click()
{
    if (ComboCartao->currentText().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Preencha o cartão !"), u'E', {mbOk});
        return;
    }
    Panel2->setEnabled(true);
    Panel6->hide();
    ui::comErroMostrado([&] {
        // Card name and number are cut to 15 and 25 characters before they are stored. The filter
        // on enderecoip keeps the plans of other workstations untouched.
        _dm3().ConnecDm3.exec(QStringLiteral("update caixas set cartao=:c, numerocartao=:n where enderecoip=:ip and "
                                             "tipopagamento='CA'"),
                              {{QStringLiteral("c"), ComboCartao->currentText().left(15)},
                               {QStringLiteral("n"), Txtnumero->text().left(25)},
                               {QStringLiteral("ip"), sessao_.estacao}});
    });
    recarregarPlano();
}

// Checks the first due date when the focus leaves it, except on the way to Fechar. A date before
// the session date is refused outright, while one too far ahead can be released.
void T_FrmLcDB::DataVencExit()
{
    if (btFechar->hasFocus())
        return;
    const QDate d = DataVenc->date();
    if (d < sessao_.data) {
        T_frmMensagens::Mensagem(QStringLiteral("Data não pode ser menor do que a do dia !"), u'I', {mbOk});
        DataVenc->setFocus();
        return;
    }
    const int dias = int(parametros_.cf.inteiro(QStringLiteral("diasvencimento")));
    // A diasvencimento of 0 means no limit. With 30, a date 31 days ahead still passes and one 32
    // days ahead asks for the release vendaaltvenc, so the default of one month, 31 days at most,
    // fits a limit of 30.
    if (dias > 0 && d > sessao_.data.addDays(dias + 1)) {
        T_frmMensagens::Mensagem(QStringLiteral("1º vencimento excedeu o permitido !\r\n\rQuantidade de dias permitido é "
                                                "de: ") +
                                     QString::number(dias) + QStringLiteral(" dias "),
                                 u'I', {mbOk});
        if (!acesso::pedirLiberacao(QStringLiteral("vendaaltvenc"), QStringLiteral("Alterar 1º vencimento"))) {
            // A refused release puts back the default date; a granted one keeps the date typed.
            DataVenc->setDate(sessao_.data.addMonths(1));
            DataVenc->setFocus();
        }
    }
}

// Keeps the operator's text across the refill, even when it is not in the list, since the field
// accepts free text. The query runs before clear(), so a failing one leaves the old list in place.
void T_FrmLcDB::encherBancos()
{
    const QString atual = TxtBanco->currentText();
    ui::comErroMostrado([&] {
        const DataSet b = _dm().ConnecDm.select(QStringLiteral("select descricao from bancos order by descricao"));
        TxtBanco->clear();
        for (int i = 0; i < b.recordCount(); ++i)
            TxtBanco->addItem(b.field(i, QStringLiteral("descricao")).asString());
    });
    if (!atual.isEmpty())
        TxtBanco->setEditText(atual);
}

void T_FrmLcDB::encherCartoes()
{
    const QString atual = ComboCartao->currentText();
    ui::comErroMostrado([&] {
        const DataSet k = _dm().ConnecDm.select(QStringLiteral("select descricao from cartoes order by descricao"));
        ComboCartao->clear();
        for (int i = 0; i < k.recordCount(); ++i)
            ComboCartao->addItem(k.field(i, QStringLiteral("descricao")).asString());
    });
    // This box is not editable, so the former card has to be found again by its text. If it is
    // gone the first card is taken, and an empty list gives -1, whose empty text BitBtn4Click
    // refuses.
    const int i = ComboCartao->findText(atual);
    ComboCartao->setCurrentIndex(i >= 0 ? i : (ComboCartao->count() > 0 ? 0 : -1));
}

// Reads the station's plan in order of due date, with inc deciding between rows of the same date,
// so the order stays the same from one load to the next. If the query fails, the former rows
// remain in the grid.
void T_FrmLcDB::recarregarPlano()
{
    ui::comErroMostrado([&] {
        plano_ = _dm3().ConnecDm3.select(
            QStringLiteral("select * from caixas where enderecoip=:ip order by vencimento, inc"),
            {{QStringLiteral("ip"), sessao_.estacao}});
    });
    model_->setDataSet(plano_);
}

// Starts the entry over. The plan is undone in the database before the reload, so the grid shows
// the table as it then stands. Panel2 and txtValor are enabled before the focus is set, because Qt
// gives none to a disabled widget. Interval, dates and payment ticks keep their settings.
void T_FrmLcDB::BitFecharClick()
{
    Panel6->hide();
    pnlCheque->hide();
    Panel5->hide();
    Panel2->setEnabled(true);
    txtValor->setEnabled(true);
    ui::comErroMostrado([&] { credito::desfazerPlano(_dm3().ConnecDm3, sessao_.estacao); });
    recarregarPlano();
    txtclasse->clear();
    txtValor->setText(QStringLiteral("0.00"));
    // Zeroed together with the value, so the next entradaEnter adds back 0.00 and not the old down
    // payment.
    entrada->setText(QStringLiteral("0.00"));
    chkentrada->setEnabled(true);
    for (QLineEdit* e : {txtVrParcel, TxtAgencia, TxtCheque, TxtNome, txtcpfcheque, Txtnumero})
        e->clear();
    TxtParcel->setEditText(QString());
    txtValor->setFocus();
}
