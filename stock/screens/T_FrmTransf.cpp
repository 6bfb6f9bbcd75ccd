/*
 * Takes a transfer from its header to its typed items, with the enabled buttons marking the stage
 * it is in. Leaving the number box loads an existing transfer or offers a new one; bitcriarClick
 * opens the header for input, and BitBtn1Click writes it, takes the number it was given and opens
 * the item panel. The widgets themselves hold the key: origem(), destino() and numero() read it
 * from the combos and the box, so those must be right before items are loaded. Focus changes drive
 * the checks through eventFilter.
 */
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/TransfApoio.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/CliqueNaSaida.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ListaAoAbrir.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/ListasTransf.h"
#include "stock/Transferencia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tf = transferenciaFiliais;

namespace {

// Gives the combo's texts in order, so that the branch handlers can compare them with a freshly
// read list and leave the combo alone when nothing changed.
QStringList itensDoCombo(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

bool direitoTransf(const char* coluna)
{
    return acesso::temDireito(QLatin1String(coluna));
}

bool parametroTransf(const char* coluna)
{
    return parametrosAtuais().cf.sim(QLatin1String(coluna));
}

QPushButton* botaoTransf(const QString& t, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(t, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// With valor true the field is an amount: at most 12 characters, decimal input and the form's
// amount handling. With false it is a plain field, and the caller sets its own length and number
// type.
QLineEdit* campoTransf(const char* nome, QWidget* pai, bool valor = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (valor) {
        e->setMaxLength(12);
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
        ui::Form::makeAmountField(e);
    }
    return e;
}

// Built once, at the first call, and shared by the grid and by DBGrid1TitleClick. An entry's
// position is the grid column, so reordering the entries keeps both in step.
const std::vector<DataSetModel::Column>& colunasItens()
{
    static const std::vector<DataSetModel::Column> c = {
        {QStringLiteral("codigo"), QStringLiteral("Código")},
        {QStringLiteral("descricao"), QStringLiteral("Descrição")},
        {QStringLiteral("grade"), QStringLiteral("Grade")},
        {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QStringLiteral("##0.00"), Qt::AlignRight},
        {QStringLiteral("deposito"), QStringLiteral("Dep."), QStringLiteral("##0.00"), Qt::AlignRight},
        {QStringLiteral("prateleiras"), QStringLiteral("Prat."), QStringLiteral("##0.00"), Qt::AlignRight},
        {QStringLiteral("depositodestino"), QStringLiteral("Dep.Destino"), QStringLiteral("##0.00"), Qt::AlignRight},
        {QStringLiteral("prateleirasdestino"), QStringLiteral("Prat.Destino"), QStringLiteral("##0.00"),
         Qt::AlignRight},
        {QStringLiteral("custo"), QStringLiteral("Custo"), QStringLiteral("##0.00"), Qt::AlignRight},
        {QStringLiteral("preco"), QStringLiteral("Preço"), QStringLiteral("##0.00"), Qt::AlignRight},
        {QStringLiteral("usuario"), QStringLiteral("Usuário")}};
    return c;
}

} // namespace

T_FrmTransf::T_FrmTransf(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Transferência de produtos entre filiais"));
    setObjectName(QStringLiteral("T_FrmTransf"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Transferência de produtos entre filiais"), this));

    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* g = new QGridLayout(pnlCabecalho);
    TxtNumero = campoTransf("TxtNumero", pnlCabecalho, false);
    // Nine digits reach 999999999 at most, which fits the int that numero() returns.
    TxtNumero->setMaxLength(9);
    ui::campoNumerico(TxtNumero, ui::TipoNumero::Inteiro);
    bitcriar = botaoTransf(QStringLiteral("&Nova Transferência"), "bitcriar", pnlCabecalho);
    CboOrigem = new QComboBox(pnlCabecalho);
    CboOrigem->setObjectName(QStringLiteral("CboOrigem"));
    CboDestino = new QComboBox(pnlCabecalho);
    CboDestino->setObjectName(QStringLiteral("CboDestino"));
    for (QComboBox* c : {CboOrigem, CboDestino})
        c->setMinimumWidth(240);
    txtObservacao = campoTransf("txtObservacao", pnlCabecalho, false);
    txtObservacao->setMaxLength(40);
    BitBtn1 = botaoTransf(QStringLiteral("Confirmar Dados"), "BitBtn1", pnlCabecalho);
    pnlAviso = new QLabel(QStringLiteral("Atenção !!!\r\nCustos e preços serão alterados\r\nna filial destino !"),
                          pnlCabecalho);
    pnlAviso->setObjectName(QStringLiteral("pnlAviso"));
    pnlAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(new QLabel(QStringLiteral("Número:"), pnlCabecalho), 0, 0);
    g->addWidget(TxtNumero, 0, 1);
    g->addWidget(bitcriar, 0, 2);
    g->addWidget(pnlAviso, 0, 3, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Filial Origem:"), pnlCabecalho), 1, 0);
    g->addWidget(CboOrigem, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Filial Destino:"), pnlCabecalho), 2, 0);
    g->addWidget(CboDestino, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Observação:"), pnlCabecalho), 3, 0);
    g->addWidget(txtObservacao, 3, 1, 1, 2);
    g->addWidget(BitBtn1, 3, 3);
    raiz->addWidget(pnlCabecalho);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new DataSetModel(this);
    modelo->setColumns(colunasItens());
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1, itens);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_FrmTransf::DBGrid1TitleClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        QAction* excluir = m.addAction(QStringLiteral("&Excluir"));
        // The menu entry copies the button's state when the menu opens, so deletion is offered in
        // both places or in neither.
        excluir->setEnabled(btexcluir->isEnabled());
        // A menu closed without a choice returns null, which differs from the action, so nothing
        // is deleted.
        if (m.exec(DBGrid1->viewport()->mapToGlobal(p)) == excluir)
            btexcluirClick();
    });
    raiz->addWidget(DBGrid1, 1);

    // Must run before the panels are added to the layout and before the event filters are
    // installed below, because it creates the panels and the item fields those steps use.
    montarItens();
    raiz->addWidget(pnlItens);
    raiz->addWidget(pnlImportar);

    auto* totais = new QHBoxLayout;
    lblTotalCusto = new QLabel(this);
    lblTotalVenda = new QLabel(this);
    lblTotalItens = new QLabel(this);
    lblQtdItens = new QLabel(this);
    const std::pair<QLabel*, const char*> rotulos[] = {{lblTotalCusto, "lblTotalCusto"},
                                                       {lblTotalVenda, "lblTotalVenda"},
                                                       {lblTotalItens, "lblTotalItens"},
                                                       {lblQtdItens, "lblQtdItens"}};
    for (const auto& [l, n] : rotulos) {
        l->setObjectName(QLatin1String(n));
        totais->addWidget(l);
    }
    raiz->addLayout(totais);

    auto* barra = new QHBoxLayout;
    btdigitar = botaoTransf(QStringLiteral("&Digitar"), "btdigitar", this);
    btnAlterar = botaoTransf(QStringLiteral("&Alterar"), "btnAlterar", this);
    btexcluir = botaoTransf(QStringLiteral("&Excluir"), "btexcluir", this);
    btnImportar = botaoTransf(QStringLiteral("Importar itens Entrada"), "btnImportar", this);
    btImprimir = botaoTransf(QStringLiteral("&Imprimir"), "btImprimir", this);
    SpeedButton2 = botaoTransf(QStringLiteral("&Encerrar"), "SpeedButton2", this);
    chkOcultar = new QCheckBox(QStringLiteral("Ocultar custos na impressão"), this);
    chkOcultar->setObjectName(QStringLiteral("chkOcultar"));
    bitsair = botaoTransf(QStringLiteral("&Sair"), "bitsair", this);
    for (QWidget* w : std::initializer_list<QWidget*>{btdigitar, btnAlterar, btexcluir, btnImportar, btImprimir,
                                                      SpeedButton2, chkOcultar, bitsair})
        barra->addWidget(w);
    raiz->addLayout(barra);

    // Only fields with work to do on entry or exit are watched. A field added to eventFilter has
    // to be added here too, or its branch never runs.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtNumero, CboOrigem, CboDestino, txtcodigo, txtqtd, txtdep,
                                                      txtprat, txtDepDestino, txtPratDestino})
        w->installEventFilter(this);
    // The branch lists are read again whenever they open, however the cursor reached them.
    ui::encherAoAbrir(CboOrigem, [this] { CboOrigemEnter(); });
    ui::encherAoAbrir(CboDestino, [this] { CboDestinoEnter(); });
    connect(bitcriar, &QPushButton::clicked, this, &T_FrmTransf::bitcriarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmTransf::BitBtn1Click);
    connect(btdigitar, &QPushButton::clicked, this, &T_FrmTransf::btdigitarClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_FrmTransf::btnAlterarClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_FrmTransf::btexcluirClick);
    connect(btnImportar, &QPushButton::clicked, this, &T_FrmTransf::btnImportarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmTransf::btImprimirClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_FrmTransf::SpeedButton2Click);
    // Calls done directly and not reject, so this button closes the window even while an item is
    // being typed, when Esc is held back.
    connect(bitsair, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    resize(1100, 700);
}

// Builds two panels that start hidden: the typing of an item and the import from an entry. The
// visibility of pnlItens also serves as state, since reject and eventFilter take it to mean that
// an item is being typed.
void T_FrmTransf::montarItens()
{
    pnlItens = new QFrame(this);
    pnlItens->setObjectName(QStringLiteral("pnlItens"));
    pnlItens->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pnlItens);
    g->addWidget(rotuloTitulo(QStringLiteral("Digitação dos ítens transferidos"), pnlItens), 0, 0, 1, 6);
    txtcodigo = campoTransf("txtcodigo", pnlItens, false);
    txtcodigo->setMaxLength(20);
    chkbarras = new QCheckBox(QStringLiteral("Usar código de barras"), pnlItens);
    chkbarras->setObjectName(QStringLiteral("chkbarras"));
    // Focus by click alone keeps the box, and the search button below, out of the Tab path, so Tab
    // goes from the code straight to the quantity.
    chkbarras->setFocusPolicy(Qt::ClickFocus);
    SpeedButton5 = botaoTransf(QStringLiteral("..."), "SpeedButton5", pnlItens);
    SpeedButton5->setFocusPolicy(Qt::ClickFocus);
    lblDescricao = new QLabel(pnlItens);
    lblQtdAtual = new QLabel(pnlItens);
    lblQtdDeposito = new QLabel(pnlItens);
    lblQtdPrateleira = new QLabel(pnlItens);
    txtqtd = campoTransf("txtqtd", pnlItens);
    txtcusto = campoTransf("txtcusto", pnlItens);
    txtdep = campoTransf("txtdep", pnlItens);
    txtprat = campoTransf("txtprat", pnlItens);
    txtDepDestino = campoTransf("txtDepDestino", pnlItens);
    txtPratDestino = campoTransf("txtPratDestino", pnlItens);
    Button1 = botaoTransf(QStringLiteral("&Ok"), "Button1", pnlItens);
    Button2 = botaoTransf(QStringLiteral("&Cancelar"), "Button2", pnlItens);
    g->addWidget(new QLabel(QStringLiteral("Código:"), pnlItens), 1, 0);
    g->addWidget(txtcodigo, 1, 1);
    g->addWidget(SpeedButton5, 1, 2);
    g->addWidget(chkbarras, 1, 3);
    g->addWidget(lblDescricao, 2, 0, 1, 6);
    g->addWidget(lblQtdAtual, 3, 0, 1, 2);
    g->addWidget(lblQtdDeposito, 3, 2, 1, 2);
    g->addWidget(lblQtdPrateleira, 3, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlItens), 4, 0);
    g->addWidget(txtqtd, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Custo:"), pnlItens), 4, 2);
    g->addWidget(txtcusto, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Origem da Saída:  Depósito"), pnlItens), 5, 0);
    g->addWidget(txtdep, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Prateleiras"), pnlItens), 5, 2);
    g->addWidget(txtprat, 5, 3);
    g->addWidget(new QLabel(QStringLiteral("Destino da Saída:  Depósito"), pnlItens), 6, 0);
    g->addWidget(txtDepDestino, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Prateleiras"), pnlItens), 6, 2);
    g->addWidget(txtPratDestino, 6, 3);
    g->addWidget(Button1, 7, 4);
    g->addWidget(Button2, 7, 5);
    QWidget* ordem[] = {txtcodigo, txtqtd, txtcusto, txtdep, txtprat, txtDepDestino, txtPratDestino, Button1, Button2};
    // Chains the fields in pairs, starting at index 1: txtcodigo to txtqtd, then txtqtd to
    // txtcusto, and so on to Button2. The order of the array is the order of typing.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    pnlItens->hide();
    connect(chkbarras, &QCheckBox::clicked, this, [this] { txtcodigo->setFocus(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        // The typed code is dropped before the search, and the focus moves to the quantity only if
        // procurarProduto returns true.
        txtcodigo->clear();
        if (procurarProduto())
            txtqtd->setFocus();
    });
    connect(Button1, &QPushButton::clicked, this, &T_FrmTransf::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &T_FrmTransf::Button2Click);

    pnlImportar = new QFrame(this);
    pnlImportar->setObjectName(QStringLiteral("pnlImportar"));
    pnlImportar->setFrameShape(QFrame::StyledPanel);
    auto* p = new QHBoxLayout(pnlImportar);
    txtEntrada = campoTransf("txtEntrada", pnlImportar, false);
    ui::campoNumerico(txtEntrada, ui::TipoNumero::Inteiro);
    btnConfirmar = botaoTransf(QStringLiteral("&Importar Itens"), "btnConfirmar", pnlImportar);
    btnCancelarTransf = botaoTransf(QStringLiteral("&Cancelar"), "btnCancelarTransf", pnlImportar);
    p->addWidget(rotuloTitulo(QStringLiteral("Transferência apartir da Entrada"), pnlImportar));
    p->addWidget(new QLabel(QStringLiteral("Entrada Nr:"), pnlImportar));
    p->addWidget(txtEntrada);
    p->addWidget(btnConfirmar);
    p->addWidget(btnCancelarTransf);
    pnlImportar->hide();
    connect(btnConfirmar, &QPushButton::clicked, this, &T_FrmTransf::btnConfirmarClick);
    connect(btnCancelarTransf, &QPushButton::clicked, pnlImportar, &QWidget::hide);
}

// The code is the first five characters of the combo's text: "00001 Centro" gives "00001".
// Whatever fills the combo must therefore put the code first.
QString T_FrmTransf::origem() const
{
    return CboOrigem->currentText().left(5);
}

// With nothing selected the combo's text is empty and so is the result, which the checks below
// treat as no branch chosen.
QString T_FrmTransf::destino() const
{
    return CboDestino->currentText().left(5);
}

// Padding does not matter: "00012" gives 12. An empty box gives 0.
int T_FrmTransf::numero() const
{
    return TxtNumero->text().trimmed().toInt();
}

// Entry handlers run at once, while exit handlers are passed to conferirSaida with the event.
// Afterwards the event goes on to the base class, so the field still gets its normal focus
// handling.
bool T_FrmTransf::eventFilter(QObject* watched, QEvent* event)
{
    const bool entra = event->type() == QEvent::FocusIn;
    if ((entra || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event)) {
        // The exit checks warn; a click on a button that left the field goes on to its own checks.
        const auto tratar = [&] {
            // On an exit this is the widget the focus went to, and the branches use it to decide
            // whether the check applies.
            QWidget* para = QApplication::focusWidget();
            // The order of the branches matters: the later tests for the two combos do not look at
            // entra and mean an exit only because the entry cases were taken above. Going to
            // bitsair skips the header checks, so a half-filled header does not hold the user
            // back. Going from a combo to TxtNumero skips them too, which lets another transfer be
            // chosen.
            if (watched == TxtNumero)
                entra ? TxtNumeroEnter() : (para == bitsair ? void() : TxtNumeroExit());
            else if (watched == CboOrigem && entra)
                CboOrigemEnter();
            else if (watched == CboDestino && entra)
                CboDestinoEnter();
            else if (watched == CboOrigem && para != TxtNumero && para != bitsair)
                CboOrigemExit();
            else if (watched == CboDestino && para != TxtNumero && para != bitsair)
                CboDestinoExit();
            else if (!entra && pnlItens->isVisible() && para != Button2) {
                // Going to chkbarras or SpeedButton5 does not count as leaving the code, since one
                // sends the focus back and the other starts a search. In the dividirParte calls
                // below, the field just left comes first and its partner, deposit or shelves of
                // the same side, second.
                if (watched == txtcodigo && para != chkbarras && para != SpeedButton5)
                    txtcodigoExit();
                else if (watched == txtqtd)
                    txtqtdExit();
                else if (watched == txtdep)
                    dividirParte(txtdep, txtprat);
                else if (watched == txtprat)
                    dividirParte(txtprat, txtdep);
                else if (watched == txtDepDestino)
                    dividirParte(txtDepDestino, txtPratDestino);
                else if (watched == txtPratDestino)
                    dividirParte(txtPratDestino, txtDepDestino);
            }
            return true;
        };
        if (entra)
            tratar();
        else
            ui::conferirSaida(event, tratar);
    }
    return ui::Form::eventFilter(watched, event);
}

void T_FrmTransf::reject()
{
    // Esc does not close the window while an item is being typed.
    if (!pnlItens->isVisible())
        ui::Form::reject();
}

// Sets the starting state: no transfer is loaded, so the item buttons are off and only the number
// box and, with the right, the new-transfer button lead on.
void T_FrmTransf::FormShow()
{
    const bool pode = direitoTransf("esttransf");
    for (QWidget* w : std::initializer_list<QWidget*>{bitcriar, BitBtn1, btexcluir, btImprimir})
        w->setEnabled(pode);
    for (QWidget* w : std::initializer_list<QWidget*>{btdigitar, SpeedButton2, btnImportar, btnAlterar})
        w->setEnabled(false);
    // Overrides the loop above: confirming a header makes sense only after bitcriarClick has
    // opened one.
    BitBtn1->setEnabled(false);
    CboOrigem->setEnabled(parametroTransf("escolherfilialtransferencia"));
    CboDestino->setEnabled(false);
    pnlAviso->setVisible(parametroTransf("alterarprecotransferencia"));
    DataSet f;
    ui::comErroMostrado([&] { f = tf::filial(transf_tela::con(), glb_filial); });
    CboOrigem->clear();
    // The same "code description" form as the full list, so origem() can cut the code from it. As
    // the single item of a cleared combo it becomes the current one.
    CboOrigem->addItem(glb_filial + QLatin1Char(' ') + f.field(0, QStringLiteral("descricao")).asString());
    // A user without the right to see costs starts with them hidden on the printout.
    chkOcultar->setChecked(!direitoTransf("Estvercustos"));
    Soma();
    // Comes last because entering this box sets off TxtNumeroEnter, which empties the grid and
    // proposes a number.
    TxtNumero->setFocus();
}

// Entering the box drops the transfer on screen and proposes a number, 1 if the read fails. It is
// padded to five digits, so 42 shows as "00042", while 123456 keeps its six. The text is selected
// so that typing replaces it.
void T_FrmTransf::TxtNumeroEnter()
{
    itens = DataSet();
    modelo->setDataSet(itens);
    int n = 1;
    ui::comErroMostrado([&] { n = tf::numeroProposto(transf_tela::con()); });
    TransfNum = n;
    TxtNumero->setText(QString::number(n).rightJustified(5, u'0'));
    TxtNumero->selectAll();
}

// A failed read changes nothing, whereas an unknown number leads to the offer of a new transfer if
// the user has the right. A known one fills the header and sets the buttons from its state.
void T_FrmTransf::TxtNumeroExit()
{
    DataSet h;
    if (!ui::comErroMostrado([&] { h = tf::cabecalho(transf_tela::con(), numero()); }))
        return;
    if (h.isEmpty()) {
        if (direitoTransf("esttransf"))
            bitcriarClick();
        return;
    }
    txtObservacao->setText(h.field(0, QStringLiteral("observacao")).asString());
    // The branches of a stored transfer are fixed, so both combos are closed and hold one item
    // each.
    CboOrigem->setEnabled(false);
    CboDestino->setEnabled(false);
    DataSet fo, fd;
    ui::comErroMostrado([&] {
        fo = tf::filial(transf_tela::con(), h.field(0, QStringLiteral("filialorigem")).asString());
        fd = tf::filial(transf_tela::con(), h.field(0, QStringLiteral("filialdestino")).asString());
    });
    auto mostrar = [](QComboBox* c, const QString& codigo, const DataSet& f) {
        c->clear();
        c->addItem(codigo + QLatin1Char(' ') + f.field(0, QStringLiteral("descricao")).asString());
    };
    mostrar(CboOrigem, h.field(0, QStringLiteral("filialorigem")).asString(), fo);
    mostrar(CboDestino, h.field(0, QStringLiteral("filialdestino")).asString(), fd);
    // Follows the destination branch, and is set here and in BitBtn1Click, the two places where a
    // transfer becomes the current one.
    PesquisarFilial = fd.field(0, QStringLiteral("ativa")).asString() == QLatin1String("S");
    // "X" marks a posted transfer. With the right, an open one turns the five item buttons on and
    // printing off; a posted one does the reverse.
    const bool lancada = h.field(0, QStringLiteral("lancada")).asString() == QLatin1String("X");
    const bool pode = direitoTransf("esttransf");
    for (QWidget* w : std::initializer_list<QWidget*>{btdigitar, SpeedButton2, btexcluir, btnImportar, btnAlterar})
        w->setEnabled(!lancada && pode);
    btImprimir->setEnabled(lancada);
    if (lancada)
        setWindowTitle(QStringLiteral("Transferência entre filiais ( Encerrada ) "));
    carregarItens();
}

// Reads the items of the number in the box, in the last order chosen. If the read fails, d stays
// empty and the grid is cleared, so rows of another transfer never remain under this number. Soma
// comes last, when itens already holds the new rows.
void T_FrmTransf::carregarItens()
{
    DataSet d;
    ui::comErroMostrado([&] { d = tf::itensOrdenados(transf_tela::con(), numero(), ordemItens_); });
    itens = d;
    modelo->setDataSet(itens);
    if (itens.recordCount() > 0)
        DBGrid1->selectRow(0);
    Soma();
}

// Opens the header for input without writing anything: the number shown is a proposal until
// BitBtn1Click stores the header.
void T_FrmTransf::bitcriarClick()
{
    // Runs before the question, so even after a no the grid is empty and a number typed by the
    // user has been replaced by the proposed one.
    TxtNumeroEnter();
    if (!transf_tela::pergunta(QStringLiteral("Criar nova transferência ?")))
        return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn1, CboOrigem, CboDestino, btnImportar, btnAlterar, btexcluir})
        w->setEnabled(true);
    // Stays off until BitBtn1Click succeeds or the form is set up again, so a second creation is
    // not started over this one.
    bitcriar->setEnabled(false);
    // Must follow the loop, which enabled the origin for everybody; the parameter has the last
    // word. The focus then goes to the first combo the user can change.
    CboOrigem->setEnabled(parametroTransf("escolherfilialtransferencia"));
    Soma();
    (CboOrigem->isEnabled() ? CboOrigem : CboDestino)->setFocus();
}

void T_FrmTransf::CboOrigemEnter()
{
    const QString atual = origem();
    QStringList l;
    ui::comErroMostrado([&] { l = tf::filiais(transf_tela::con()); });
    if (itensDoCombo(CboOrigem) == l)
        return;
    // Clearing loses the selection, so the code saved in atual is looked for in the new list. If
    // it is gone, the first branch stays selected.
    CboOrigem->clear();
    CboOrigem->addItems(l);
    for (int i = 0; i < l.size(); ++i)
        if (l[i].left(5) == atual)
            CboOrigem->setCurrentIndex(i);
}

void T_FrmTransf::CboDestinoEnter()
{
    const QString atual = destino();
    QStringList l;
    // The origin is passed to the query, so a different origin can change this list, and it has to
    // be read again on each entry.
    ui::comErroMostrado([&] { l = tf::filiais(transf_tela::con(), origem()); });
    // The same list is left as it is: the pick the mouse is making in it stays.
    if (itensDoCombo(CboDestino) == l)
        return;
    CboDestino->clear();
    CboDestino->addItems(l);
    // Adding items to an emptied combo selects the first of them. Undoing that leaves the
    // destination blank unless the earlier choice is found, so no branch is taken by default.
    CboDestino->setCurrentIndex(-1);
    for (int i = 0; i < l.size(); ++i)
        if (l[i].left(5) == atual)
            CboDestino->setCurrentIndex(i);
}

// Returns false and takes the focus back when the branch is not found. A failed read leaves f
// empty and ends the same way.
bool T_FrmTransf::CboOrigemExit()
{
    DataSet f;
    ui::comErroMostrado([&] { f = tf::filial(transf_tela::con(), origem()); });
    if (f.isEmpty()) {
        transf_tela::aviso(QStringLiteral("Filial não está cadastrada !"), u'E');
        CboOrigem->setFocus();
        return false;
    }
    return true;
}

// Checks in order that a destination is chosen, registered and different from the origin, stopping
// at the first failure with the focus back on the combo. BitBtn1Click relies on the result to
// decide whether to write the header.
bool T_FrmTransf::CboDestinoExit()
{
    if (destino().trimmed().isEmpty()) {
        transf_tela::aviso(QStringLiteral("Selecione uma filial destino !"), u'I');
        CboDestino->setFocus();
        return false;
    }
    DataSet f;
    ui::comErroMostrado([&] { f = tf::filial(transf_tela::con(), destino()); });
    if (f.isEmpty()) {
        transf_tela::aviso(QStringLiteral("Filial não está cadastrada !"), u'C');
        CboDestino->setFocus();
        return false;
    }
    // The five-character codes are compared, so differing descriptions do not matter.
    if (destino() == origem()) {
        transf_tela::aviso(QStringLiteral("Filial destino igual a filial de origem !"), u'C');
        CboDestino->setFocus();
        return false;
    }
    return true;
}

void T_FrmTransf::BitBtn1Click()
{
    if (origem().trimmed().isEmpty() || destino().trimmed().isEmpty()) {
        transf_tela::aviso(QStringLiteral("Selecione origem e destino !"), u'E');
        CboOrigem->setFocus();
        return;
    }
    // Repeated here because the exit check may not have run: the focus can leave the combo by way
    // of TxtNumero, which skips it.
    if (!CboDestinoExit())
        return;
    DataSet fd, fl;
    int n = 0;
    // The reads and the creation share one guarded block, so an error in any of them returns
    // before a button or field changes and the user can confirm again.
    if (!ui::comErroMostrado([&] {
            fd = tf::filial(transf_tela::con(), destino());
            fl = tf::filial(transf_tela::con(), glb_filial);
            n = tf::criar(transf_tela::con(), sessaoAtual(), origem(), destino(), txtObservacao->text(),
                          fl.field(0, QStringLiteral("descricao")).asString());
        }))
        return;
    PesquisarFilial = fd.field(0, QStringLiteral("ativa")).asString() == QLatin1String("S");
    // Set before btdigitarClick, which turns btdigitar and SpeedButton2 off again while the item
    // panel is open; fecharPainel brings them back.
    for (QWidget* w : std::initializer_list<QWidget*>{btdigitar, SpeedButton2, btexcluir})
        w->setEnabled(true);
    btImprimir->setEnabled(false);
    // The header holds both branches: its items are typed for them alone.
    CboOrigem->setEnabled(false);
    CboDestino->setEnabled(false);
    // The stored number can differ from the proposed one. It is written with the box's signals
    // blocked, so no text-change signal goes out, and before carregarItens, which reads the number
    // from this box.
    TxtNumero->blockSignals(true);
    TxtNumero->setText(QString::number(n).rightJustified(5, u'0'));
    TxtNumero->blockSignals(false);
    carregarItens();
    BitBtn1->setEnabled(false);
    bitcriar->setEnabled(true);
    btdigitarClick();
}

// Opens the panel for a new item. The header and SpeedButton2 are disabled meanwhile, so neither
// the number nor the branches can change, nor the transfer be closed, under an item still being
// typed.
void T_FrmTransf::btdigitarClick()
{
    acao = QStringLiteral("incluir");
    btdigitar->setEnabled(false);
    pnlCabecalho->setEnabled(false);
    SpeedButton2->setEnabled(false);
    limparCamposItem();
    pnlItens->show();
    txtcodigo->setEnabled(true);
    // Without this right the cost can be seen in the panel but not typed.
    txtcusto->setEnabled(direitoTransf("estcusto"));
    // Comes after the field is enabled, since a disabled widget does not take the focus.
    txtcodigo->setFocus();
}

// The counterpart of btdigitarClick: whatever that method disables must be enabled here. With
// pnlItens hidden, the exit checks of its fields stop and Esc closes the window again.
void T_FrmTransf::fecharPainel()
{
    pnlItens->hide();
    btdigitar->setEnabled(true);
    SpeedButton2->setEnabled(true);
    pnlCabecalho->setEnabled(true);
    txtcodigo->setEnabled(true);
}

// Cancels without writing the item and puts acao back to its adding value, so the next
// confirmation does not start from another action.
void T_FrmTransf::Button2Click()
{
    fecharPainel();
    acao = QStringLiteral("incluir");
    DBGrid1->setFocus();
}

// Resets only the six amounts, to a text that reads as a number.
void T_FrmTransf::limparCamposItem()
{
    for (QLineEdit* e : {txtqtd, txtcusto, txtdep, txtprat, txtDepDestino, txtPratDestino})
        e->setText(QStringLiteral("0.00"));
}

// Ignores a click outside the known columns, which would index past the list, and a click on an
// empty grid, where there is nothing to sort.
void T_FrmTransf::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(colunasItens().size()) || itens.isEmpty())
        return;
    // Sorting is done by the query: column 3 gives "quantidade", and carregarItens reads the items
    // again in that order. The choice is kept, so later reloads use it too.
    ordemItens_ = colunasItens()[size_t(coluna)].field;
    carregarItens();
    // Marked after the reload, once the model holds the rows in the new order.
    modelo->setColunaOrdenada(coluna);
}
