/*
 * Runs the queue screen of electronic invoices: it searches the queue, shows it in a grid and lets
 * the operator act on the current row. A search builds a notas::ConsultaMonitor from the inputs
 * and filtroFilial(); abrirLista() stores it in consultaAtual, and BitBtn1Click() runs it and
 * loads the model. The timer, F5 and the row actions go through BitBtn1Click() too, so they repeat
 * the stored search rather than read the inputs again. Row actions start from linhaAtual() and
 * pick their data out of lista(). The queue is reached through conexaoMonitorNFe(), while branch
 * access and branch names come from _dm().ConnecDm. The constructor prepares the first statement,
 * and FormShow() runs it and starts the timer.
 */
#include "invoices/screens/T_frmEmissorNFeZK.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns a reference, so a close() made through it acts on the data module's own connection, not
// on a copy held by this screen.
Connection& conexaoMonitorNFe()
{
    return _dmNFe().ConnecDmNFE;
}

// Shared by the grid icons and the legend. Nenhum falls out of the switch to an invalid QColor, so
// iconeStatus() returns before asking for its colour.
QColor corStatusMonitor(notas::IconeStatus i)
{
    switch (i) {
    case notas::IconeStatus::Aguardando:
        return QColor(41, 0, 156);
    case notas::IconeStatus::Autorizada:
        return QColor(16, 140, 16);
    case notas::IconeStatus::Rejeitada:
        return QColor(181, 8, 8);
    case notas::IconeStatus::Cancelada:
        return QColor(181, 173, 24);
    case notas::IconeStatus::Nenhum:
        break;
    }
    return {};
}

// The 16 by 16 pictures of the three icon columns.
QPixmap iconeStatus(notas::IconeStatus i)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    if (i == notas::IconeStatus::Nenhum)
        return p;
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(corStatusMonitor(i));
    g.setPen(corStatusMonitor(i).darker());
    // Starting at 1 with a size of 14 leaves a pixel free on each side of the 16 pixel picture, so
    // the smoothed outline isn't cut off.
    g.drawEllipse(1, 1, 14, 14);
    return p;
}

// Nenhum gives a fully transparent picture, not a null one; the delegate still draws it and
// nothing shows.
QPixmap iconeEnvio(notas::IconeEnvio i)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (i) {
    case notas::IconeEnvio::Fila:
        g.setBrush(QColor(128, 128, 128));
        g.drawRect(2, 2, 12, 12);
        break;
    case notas::IconeEnvio::Previsualizacao:
        g.setBrush(QColor(170, 190, 210));
        g.drawRect(2, 2, 12, 12);
        break;
    case notas::IconeEnvio::Processada:
        g.setPen(QPen(QColor(16, 140, 16), 3));
        g.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 13), QPoint(14, 3)}));
        break;
    case notas::IconeEnvio::Nenhum:
        break;
    }
    return p;
}

QPixmap iconeMarcaMonitor()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(QColor(200, 0, 0), 3));
    g.drawLine(3, 3, 13, 13);
    g.drawLine(13, 3, 3, 13);
    return p;
}

// The three icon columns: the cell cleared and only the icon drawn, 10 pixels from the left, 1 below the top.
class IconesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Columns 0 to 2 are told apart by position, so they must stay the mark, the status and the
    // sending state, in the order given to setColumns() in the constructor. Columns after them use
    // the standard painting.
    void paint(QPainter* g, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        if (indice.column() > 2) {
            QStyledItemDelegate::paint(g, opcao, indice);
            return;
        }
        const QVariant fundo = indice.data(Qt::BackgroundRole);
        // The base paint() is skipped here, so the cell has to be filled by hand: with the model's
        // background if it gives one, otherwise with the palette's base colour. The selection
        // colour therefore doesn't appear in these three cells.
        g->fillRect(opcao.rect, fundo.isValid() ? fundo.value<QBrush>() : opcao.palette.base());
        // The icon is chosen from the displayed text, so the status column must show plain digits.
        // toLongLong() gives 0 for an empty text and also for "1,234", which is why a number mask
        // on that column would change the icon.
        const QString valor = indice.data(Qt::DisplayRole).toString();
        QPixmap p;
        if (indice.column() == 0)
            p = valor == QLatin1String("S") ? iconeMarcaMonitor() : QPixmap();
        else if (indice.column() == 1)
            p = iconeStatus(notas::iconeStatus(valor.toLongLong()));
        else
            p = iconeEnvio(notas::iconeEnvio(valor));
        if (!p.isNull())
            g->drawPixmap(opcao.rect.left() + 10, opcao.rect.top() + 1, p);
    }
};

// For notices with a single OK button; the answer is dropped. Questions call
// T_frmMensagens::Mensagem() directly because they need its result.
void mensagemMonitor(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

} // namespace

// Builds the widgets, connects them, reads the operator's branch access and prepares the opening
// statement, without querying the queue yet. The order matters at the end: the filter needs the
// combo and filialAcesso, and construida_ is set last.
T_frmEmissorNFeZK::T_frmEmissorNFeZK(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmEmissorNFeZK"));
    setWindowTitle(QStringLiteral("VO Rudavara - TOLV.net"));
    // CustomizeWindowHint with just the title hint leaves the title bar without a close button.
    // The way out offered on the screen is BitBtn4, whose handler stops the timer and closes the
    // connection before accept().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Emitir Nota Fiscal Eletrônica"), this));

    // Searches.
    auto* pesquisas = new QHBoxLayout;
    rgTipoPesq = new QGroupBox(QStringLiteral("Pesquisar por "));
    rgTipoPesq->setObjectName(QStringLiteral("rgTipoPesq"));
    auto* lt = new QVBoxLayout(rgTipoPesq);
    // The position in this array is the search number returned by tipoPesquisa() and tested in
    // rgTipoPesqClick(): 0 and 1 are the two dates, 2 the recipient, 3 number or series, 4 the
    // key. Reordering the captions means changing those tests.
    const char* tipos[5] = {"Data de Emissão", "Data Processamento", "Destinatário", "Número ou Série",
                            "Chave de Acesso"};
    for (int i = 0; i < 5; ++i) {
        rbTipo[i] = new QRadioButton(QString::fromUtf8(tipos[i]));
        rbTipo[i]->setObjectName(QStringLiteral("rbTipo%1").arg(i));
        lt->addWidget(rbTipo[i]);
        // clicked is emitted for the user's action and not by setChecked(), so checking the first
        // button below runs no search while the form is still being built.
        connect(rbTipo[i], &QRadioButton::clicked, this, &T_frmEmissorNFeZK::rgTipoPesqClick);
    }
    rbTipo[0]->setChecked(true);
    pesquisas->addWidget(rgTipoPesq);

    auto* filial = new QVBoxLayout;
    filial->addWidget(new QLabel(QStringLiteral("Codigo Filial")));
    cboCodigoFilial = new QComboBox;
    cboCodigoFilial->setObjectName(QStringLiteral("cboCodigoFilial"));
    cboCodigoFilial->setEditable(true);
    // There are no items yet, so this typed text is what filtroFilial() reads until
    // cboCodigoFilialEnter() fills the combo.
    cboCodigoFilial->setEditText(QStringLiteral("Todas"));
    cboCodigoFilial->setMinimumWidth(200);
    filial->addWidget(cboCodigoFilial);
    filial->addStretch();
    pesquisas->addLayout(filial);

    auto botao = [](const QString& legenda, const char* nome) {
        auto* b = new QPushButton(legenda);
        b->setObjectName(QLatin1String(nome));
        // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press
        // one of them. Here enterPressed() picks the button from the field that has the focus.
        b->setAutoDefault(false);
        return b;
    };
    grpPesqEmi = new QGroupBox(QStringLiteral("Período Listado"));
    grpPesqEmi->setObjectName(QStringLiteral("grpPesqEmi"));
    auto* le = new QHBoxLayout(grpPesqEmi);
    dtInicio = new QDateEdit;
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtFim = new QDateEdit;
    dtFim->setObjectName(QStringLiteral("dtFim"));
    for (QDateEdit* d : {dtInicio, dtFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    Button2 = botao(QStringLiteral("Mostrar"), "Button2");
    le->addWidget(new QLabel(QStringLiteral("Início")));
    le->addWidget(dtInicio);
    le->addWidget(new QLabel(QStringLiteral("Fim")));
    le->addWidget(dtFim);
    le->addWidget(Button2);
    pesquisas->addWidget(grpPesqEmi);

    grpPesqDest = new QGroupBox(QStringLiteral("Localizar Destinatário"));
    grpPesqDest->setObjectName(QStringLiteral("grpPesqDest"));
    auto* ld = new QHBoxLayout(grpPesqDest);
    txtDestinatario = ui::Form::campoNomeado(grpPesqDest, "txtDestinatario", 60);
    Button1 = botao(QStringLiteral("Mostrar"), "Button1");
    ld->addWidget(txtDestinatario);
    ld->addWidget(Button1);
    pesquisas->addWidget(grpPesqDest);

    grpPesqNumero = new QGroupBox(QStringLiteral("Pesquisa por número / série "));
    grpPesqNumero->setObjectName(QStringLiteral("grpPesqNumero"));
    auto* ln = new QHBoxLayout(grpPesqNumero);
    txtPesqNumero = ui::Form::campoNomeado(grpPesqNumero, "txtPesqNumero", 10);
    txtPesqSerie = ui::Form::campoNomeado(grpPesqNumero, "txtPesqSerie", 3);
    Button3 = botao(QStringLiteral("Mostrar"), "Button3");
    ln->addWidget(new QLabel(QStringLiteral("Número")));
    ln->addWidget(txtPesqNumero);
    ln->addWidget(new QLabel(QStringLiteral("Série")));
    ln->addWidget(txtPesqSerie);
    ln->addWidget(Button3);
    pesquisas->addWidget(grpPesqNumero);

    grpPesqChave = new QGroupBox(QStringLiteral("Pesquisa por chave de acesso"));
    grpPesqChave->setObjectName(QStringLiteral("grpPesqChave"));
    auto* lc = new QHBoxLayout(grpPesqChave);
    txtPesqChave = ui::Form::campoNomeado(grpPesqChave, "txtPesqChave", 44);
    Button4 = botao(QStringLiteral("Mostrar"), "Button4");
    lc->addWidget(new QLabel(QStringLiteral("Chave ")));
    lc->addWidget(txtPesqChave);
    lc->addWidget(Button4);
    pesquisas->addWidget(grpPesqChave);
    pesquisas->addStretch();
    raiz->addLayout(pesquisas);
    // Matches the checked rbTipo[0], whose panel is grpPesqEmi. rgTipoPesqClick() hasn't run at
    // this point, so the other panels must be hidden by hand.
    grpPesqDest->setVisible(false);
    grpPesqNumero->setVisible(false);
    grpPesqChave->setVisible(false);

    // The list.
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modelo_ = new DataSetModel(this);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // The first three columns belong to IconesDelegate, which finds them by index; new columns
    // should go after them. The field names are also those that the row actions read from lista().
    modelo_->setColumns({{QStringLiteral("CbdMarca"), QStringLiteral("Marcado")},
                         {QStringLiteral("CbdStsRetCodigo"), QStringLiteral("Status")},
                         {QStringLiteral("CbdProcStatus"), QStringLiteral("Sts.Envio")},
                         {QStringLiteral("CbdNtfNumero"), QStringLiteral("Número")},
                         {QStringLiteral("CbdNtfSerie"), QStringLiteral("Série")},
                         {QStringLiteral("cbdcodigofilial"), QStringLiteral("Filial")},
                         {QStringLiteral("cbdxnome_dest"), QStringLiteral("Destinatário")},
                         {QStringLiteral("cbdvprod_ttlnfe"), QStringLiteral("Total Produtos"),
                          QStringLiteral("#,##0.00"), direita},
                         {QStringLiteral("cbdvNF"), QStringLiteral("Total NF-e"), QStringLiteral("#,##0.00"), direita},
                         {QStringLiteral("CbdDtaProcessamento"), QStringLiteral("Data Processamento")},
                         {QStringLiteral("CbdStsRetNome"), QStringLiteral("Retorno SEFAZ")},
                         {QStringLiteral("CbddEmi"), QStringLiteral("Data Emissão")}});
    DBGrid1->setModel(modelo_);
    DBGrid1->setItemDelegate(new IconesDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGrid1, 1);

    // Belongs to the form but to no layout, so it can float over the grid. Its size is fixed here,
    // and btnPrevisualizarNFEClick() places it each time it is shown.
    pnlAguarde = new QLabel(QStringLiteral("Por favor aguarde, gerando pré-visualização da NF-e..."), this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    QFont negrito = pnlAguarde->font();
    negrito.setBold(true);
    pnlAguarde->setFont(negrito);
    pnlAguarde->setFrameShape(QFrame::Panel);
    pnlAguarde->setAutoFillBackground(true);
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->resize(420, 40);
    pnlAguarde->setVisible(false);

    // The legend and the buttons.
    auto* rodape = new QHBoxLayout;
    auto* legenda = new QGroupBox(QStringLiteral("Status"));
    legenda->setObjectName(QStringLiteral("grpLegenda"));
    auto* ll = new QHBoxLayout(legenda);
    // Uses the same iconeStatus() as the grid, so the legend's colours can't drift from those in
    // the list. Nenhum has no picture and is left out.
    for (auto i : {notas::IconeStatus::Aguardando, notas::IconeStatus::Autorizada, notas::IconeStatus::Rejeitada,
                   notas::IconeStatus::Cancelada}) {
        auto* icone = new QLabel;
        icone->setPixmap(iconeStatus(i));
        ll->addWidget(icone);
        ll->addWidget(new QLabel(notas::legendaStatus(i)));
    }
    rodape->addWidget(legenda);
    rodape->addStretch();
    btnImprimirDanfe = botao(QStringLiteral("DANFE"), "btnImprimirDanfe");
    btnAtualizar = botao(QStringLiteral("Atualizar - F5"), "btnAtualizar");
    BitBtn3 = botao(QStringLiteral("Desmarcar todos"), "BitBtn3");
    BitBtn5 = botao(QStringLiteral("Reenviar nota"), "BitBtn5");
    btnPrevisualizarNFE = botao(QStringLiteral("Pré-visualizar NF-e"), "btnPrevisualizarNFE");
    BitBtn4 = botao(QStringLiteral("&Sair"), "BitBtn4");
    for (QPushButton* b : {btnImprimirDanfe, btnAtualizar, BitBtn3, BitBtn5, btnPrevisualizarNFE, BitBtn4})
        rodape->addWidget(b);
    raiz->addLayout(rodape);

    connect(btnImprimirDanfe, &QPushButton::clicked, this, &T_frmEmissorNFeZK::btnImprimirDanfeClick);
    connect(btnAtualizar, &QPushButton::clicked, this, &T_frmEmissorNFeZK::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmEmissorNFeZK::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &T_frmEmissorNFeZK::BitBtn5Click);
    connect(btnPrevisualizarNFE, &QPushButton::clicked, this, &T_frmEmissorNFeZK::btnPrevisualizarNFEClick);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // The timer stops before the connection is closed, so that no later tick queries the queue
        // through it after the form is left.
        Timer1->stop();
        conexaoMonitorNFe().close();
        accept();
    });
    connect(Button1, &QPushButton::clicked, this, &T_frmEmissorNFeZK::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &T_frmEmissorNFeZK::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &T_frmEmissorNFeZK::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &T_frmEmissorNFeZK::Button4Click);
    // The signal's index is dropped because the slot takes no argument; the row marked is the one
    // linhaAtual() finds, as with F2.
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmEmissorNFeZK::F2MarcarDesmarcar1Click);
    auto atalho = [this](int tecla, void (T_frmEmissorNFeZK::*f)()) {
        auto* s = new QShortcut(QKeySequence(tecla), this);
        // With the window context the key works whichever field of this window has the focus, not
        // just the grid.
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, f);
    };
    atalho(Qt::Key_F2, &T_frmEmissorNFeZK::F2MarcarDesmarcar1Click);
    atalho(Qt::Key_F5, &T_frmEmissorNFeZK::BitBtn1Click);
    atalho(Qt::Key_F6, &T_frmEmissorNFeZK::BitBtn3Click);
    atalho(Qt::Key_F10, &T_frmEmissorNFeZK::btnImprimirDanfeClick);
    cboCodigoFilial->installEventFilter(this);
    // lineEdit() exists because the combo was made editable above; without that it would be null.
    // Both objects are watched, and eventFilter() treats them alike.
    cboCodigoFilial->lineEdit()->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &T_frmEmissorNFeZK::Timer1Timer);

    // FormCreate.
    dtInicio->setDate(glb_data);
    dtFim->setDate(glb_data);
    ui::comErroMostrado([this] {
        const QVariant v = _dm().ConnecDm.scalar(QStringLiteral("select filialacesso from senhas where operador=:o"),
                                                 {{QStringLiteral("o"), glb_operador}});
        // Surrounding blanks are removed and an empty value counts as "Todas". The spelling is
        // then made uniform because cboCodigoFilialEnter() compares with a case-sensitive ==: a
        // stored "TODAS" becomes "Todas", while " 05 " becomes "05".
        filialAcesso = v.toString().trimmed().isEmpty() ? QStringLiteral("Todas") : v.toString().trimmed();
        // Any spelling of "todas" is every branch.
        if (filialAcesso.compare(QLatin1String("Todas"), Qt::CaseInsensitive) == 0)
            filialAcesso = QStringLiteral("Todas");
    });
    // Has to follow the read of filialAcesso, which is part of the filter. It gives consultaAtual
    // a usable statement before the form is shown; FormShow() builds it again.
    consultaAtual = notas::consultaAbertura(glb_data, filtroFilial());
    // From here on eventFilter() may use cboCodigoFilial; until then the pointer may not have been
    // set.
    construida_ = true;
}

// A reference into the model, whose contents BitBtn1Click() replaces. Copy the values you still
// need before refreshing.
const DataSet& T_frmEmissorNFeZK::lista() const
{
    return modelo_->dataSet();
}

// Takes the three inputs as they are at the moment of the call. Changing the combo doesn't affect
// the list until a search builds a new statement, since refreshes reuse consultaAtual. The combo
// text is passed whole, for example "05 Centro" for an item made of code and description.
notas::FiltroFilial T_frmEmissorNFeZK::filtroFilial() const
{
    notas::FiltroFilial f;
    f.textoCombo = cboCodigoFilial->currentText();
    f.filialAcesso = filialAcesso;
    f.filialLogada = glb_filial;
    return f;
}

// Gives the index of the checked button, 0 to 4, and falls back to 0 if none is checked.
int T_frmEmissorNFeZK::tipoPesquisa() const
{
    for (int i = 0; i < 5; ++i)
        if (rbTipo[i]->isChecked())
            return i;
    return 0;
}

// Gives -1 when the grid has no current row or its index lies beyond the loaded records. Row
// actions must test for that before reading a field.
int T_frmEmissorNFeZK::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < lista().recordCount() ? i.row() : -1;
}

void T_frmEmissorNFeZK::abrirLista(const notas::ConsultaMonitor& q)
{
    // Stored before it runs, so the timer and F5 go on with this search from now on.
    consultaAtual = q;
    BitBtn1Click();
}

void T_frmEmissorNFeZK::primeiraExibicao()
{
    FormShow();
}

void T_frmEmissorNFeZK::FormShow()
{
    // Built before cboCodigoFilialEnter() changes the combo, so on the first showing the filter
    // gets the text "Todas" set in the constructor, together with the operator's branch access.
    consultaAtual = notas::consultaAbertura(glb_data, filtroFilial());
    BitBtn1Click();
    // The timer later refreshes through this same connection object, so listarMonitor() has to be
    // able to work after a close.
    conexaoMonitorNFe().close();
    cboCodigoFilialEnter();
    // The keys of the list (F2, F10, the arrows) act on the grid from the start.
    DBGrid1->setFocus();
    // Started last, so the first automatic refresh comes a full interval after the opening one.
    Timer1->start(relogio::intervalo(30000));
}

void T_frmEmissorNFeZK::Timer1Timer()
{
    BitBtn1Click();
}

// Reruns consultaAtual and puts the cursor back on the same invoice. Positions can shift between
// two runs, so the row is found again by its contents and not by its index.
void T_frmEmissorNFeZK::BitBtn1Click()
{
    ui::comErroMostrado([this] {
        // The current row is kept by its number, series and branch.
        const int l = linhaAtual();
        // Stays empty when there was no current row. A current row gives at least the two
        // separators, "||", so an empty text safely means there is nothing to look for.
        QString chave;
        if (l >= 0)
            chave = lista().field(l, QStringLiteral("CbdNtfNumero")).asString() + QLatin1Char('|') +
                    lista().field(l, QStringLiteral("CbdNtfSerie")).asString() + QLatin1Char('|') +
                    lista().field(l, QStringLiteral("cbdcodigofilial")).asString();
        // The query finishes before the model is touched, so if it throws, the rows already on the
        // screen stay.
        modelo_->setDataSet(notas::listarMonitor(conexaoMonitorNFe(), consultaAtual));
        // The first row is the fallback when the earlier invoice has left the list; -1 means an
        // empty list, with nothing to select.
        int nova = lista().isEmpty() ? -1 : 0;
        // The loop doesn't stop at a match, so the last one wins: if rows 2 and 5 share number,
        // series and branch, row 5 is selected.
        for (int i = 0; i < lista().recordCount() && !chave.isEmpty(); ++i)
            if (lista().field(i, QStringLiteral("CbdNtfNumero")).asString() + QLatin1Char('|') +
                    lista().field(i, QStringLiteral("CbdNtfSerie")).asString() + QLatin1Char('|') +
                    lista().field(i, QStringLiteral("cbdcodigofilial")).asString() ==
                chave)
                nova = i;
        // selectRow() also moves the current index, which is what linhaAtual() reads for the next
        // action.
        if (nova >= 0)
            DBGrid1->selectRow(nova);
    });
}

void T_frmEmissorNFeZK::rgTipoPesqClick()
{
    // Shows the panel of the chosen search. The date searches run at once for the working date
    // glb_data; the others just move the focus, and the old list stays until their button is
    // pressed. Clicking the date button already checked sets both dates back and searches again.
    const int t = tipoPesquisa();
    grpPesqEmi->setVisible(t <= 1);
    grpPesqDest->setVisible(t == 2);
    grpPesqNumero->setVisible(t == 3);
    grpPesqChave->setVisible(t == 4);
    if (t <= 1) {
        dtInicio->setDate(glb_data);
        dtFim->setDate(glb_data);
        abrirLista(notas::consultaPeriodo(t == 1, glb_data, glb_data, filtroFilial(), false));
    } else if (t == 2) {
        txtDestinatario->setFocus();
    } else if (t == 3) {
        txtPesqNumero->setFocus();
    } else {
        txtPesqChave->setFocus();
    }
}

void T_frmEmissorNFeZK::Button2Click()
{
    // Search 1 is by processing date and 0 by issue date; both share this panel and button. The
    // last argument is true here and false when rgTipoPesqClick() opens the list by itself.
    abrirLista(notas::consultaPeriodo(tipoPesquisa() == 1, dtInicio->date(), dtFim->date(), filtroFilial(), true));
}

void T_frmEmissorNFeZK::Button1Click()
{
    abrirLista(notas::consultaDestinatario(txtDestinatario->text(), filtroFilial()));
}

void T_frmEmissorNFeZK::Button3Click()
{
    const auto q = notas::consultaNumeroSerie(txtPesqNumero->text(), txtPesqSerie->text(), filtroFilial());
    // Without a statement there is nothing to run. Returning before abrirLista() keeps
    // consultaAtual, so the list and its refreshes continue with the previous search.
    if (!q) {
        mensagemMonitor(QStringLiteral("Informe o número da nota fiscal ou a série!"), u'I');
        return;
    }
    abrirLista(*q);
}

void T_frmEmissorNFeZK::Button4Click()
{
    const auto q = notas::consultaChave(txtPesqChave->text(), filtroFilial());
    // As in Button3Click(), an unusable input leaves the previous search in force.
    if (!q) {
        mensagemMonitor(QStringLiteral("Informe a chave de aceeso a pesquisar!"), u'I');
        return;
    }
    abrirLista(*q);
}

void T_frmEmissorNFeZK::F2MarcarDesmarcar1Click()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    ui::comErroMostrado([&] {
        // The mark is passed as it was last loaded, and the new state depends on it. The refresh
        // below is therefore needed before the next toggle, or the same old value would be sent
        // again.
        notas::alternarMarca(conexaoMonitorNFe(), lista().field(l, QStringLiteral("CbdNtfNumero")).asInteger(),
                             lista().field(l, QStringLiteral("CbdNtfSerie")).asString(),
                             lista().field(l, QStringLiteral("CbdMarca")).asString());
    });
    BitBtn1Click();
    conexaoMonitorNFe().close();
}

void T_frmEmissorNFeZK::BitBtn3Click()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Desmarcar todos?"), u'P', {mbSim, mbNao}))
        return;
    // Works from the rows loaded now, that is, the result of the current search, not from a fresh
    // reading of the whole queue.
    ui::comErroMostrado([this] { notas::desmarcarListadas(conexaoMonitorNFe(), lista()); });
    BitBtn1Click();
    conexaoMonitorNFe().close();
}

// Hands the current invoice back for processing after a confirmation, then explains any refusal
// and refreshes the list. If the call itself fails, comErroMostrado() returns false and the method
// ends without refreshing.
void T_frmEmissorNFeZK::BitBtn5Click()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    // A quick test on the loaded status, which can be as old as the last refresh. That is why
    // reenviarNFe() can still answer JaAutorizada below.
    if (lista().field(l, QStringLiteral("CbdStsRetCodigo")).asInteger() == 100) {
        mensagemMonitor(QStringLiteral("Nota fiscal já autorizada!"), u'A');
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Reenviar a nota para processamento?"), u'Q', {mbSim, mbNao}))
        return;
    const qint64 numero = lista().field(l, QStringLiteral("CbdNtfNumero")).asInteger();
    const QString serie = lista().field(l, QStringLiteral("CbdNtfSerie")).asString();
    const QString filial = lista().field(l, QStringLiteral("cbdcodigofilial")).asString();
    // The starting value shows no message. It is examined only after comErroMostrado() has
    // succeeded, when the call has replaced it with the real result.
    notas::ResultadoReenvio r = notas::ResultadoReenvio::Reenviada;
    if (!ui::comErroMostrado([&] { r = notas::reenviarNFe(conexaoMonitorNFe(), numero, serie, filial, glb_filial); }))
        return;
    if (r == notas::ResultadoReenvio::JaAutorizada)
        mensagemMonitor(QStringLiteral("Nota fiscal já autorizada!"), u'A');
    else if (r == notas::ResultadoReenvio::OutraFilial)
        mensagemMonitor(QStringLiteral("A nota fiscal é da filial ") + filial +
                     QStringLiteral(": somente a filial que a emitiu pode reenviá-la."),
                 u'A');
    else if (r == notas::ResultadoReenvio::NaoEncontrada)
        mensagemMonitor(QStringLiteral("Nota fiscal não encontrada na fila do emissor de NF-e!"), u'A');
    // Reached after refusals as well, since a refusal may mean that the row on the screen is out
    // of date.
    BitBtn1Click();
}

void T_frmEmissorNFeZK::btnImprimirDanfeClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    // Keeps the refresh from running during the message or the wait. The return for a missing row
    // comes earlier, with the timer still running; both branches below reach the restart at the
    // end.
    Timer1->stop();
    if (lista().field(l, QStringLiteral("CbdStsRetCodigo")).asInteger() != 100) {
        mensagemMonitor(QStringLiteral("DANFE não pode ser impresso, Nota Fiscal não autorizada."), u'E');
    } else {
        // iniciadorProgramasNFe() returns a callable, and the second pair of parentheses starts
        // the program with its path and the arguments that identify the invoice.
        notas::iniciadorProgramasNFe()(
            notas::programaDANFE(),
            notas::argumentosProgramaNFe(lista().field(l, QStringLiteral("CbdNtfNumero")).asInteger(),
                                         lista().field(l, QStringLiteral("CbdNtfSerie")).asString(),
                                         lista().field(l, QStringLiteral("cbdcodigofilial")).asString()));
        relogio::esperar(2000);
        activateWindow();
    }
    Timer1->start(relogio::intervalo(30000));
}

void T_frmEmissorNFeZK::btnPrevisualizarNFEClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const QString programa = notas::programaPrevisualizacao();
    // Tested before the label is shown and the timer stopped, so this return has nothing to undo.
    if (!QFileInfo(programa).isFile()) {
        mensagemMonitor(QStringLiteral("ROZUVAD-a não instalado ou não atualizado para executar esta opção!"), u'A');
        return;
    }
    // Computed at each click because the window's size may have changed. With a width of 1920 and
    // the label's 420, the left edge falls at 960 - 210 = 750; vertically it is the label's top
    // edge that sits at half the height.
    pnlAguarde->move(width() / 2 - pnlAguarde->width() / 2, height() / 2);
    pnlAguarde->setVisible(true);
    // Puts the label above the grid, which occupies the same area of the form.
    pnlAguarde->raise();
    relogio::esperar(0);
    Timer1->stop();
    notas::iniciadorProgramasNFe()(
        programa, notas::argumentosProgramaNFe(lista().field(l, QStringLiteral("CbdNtfNumero")).asInteger(),
                                               lista().field(l, QStringLiteral("CbdNtfSerie")).asString(),
                                               lista().field(l, QStringLiteral("cbdcodigofilial")).asString()));
    activateWindow();
    pnlAguarde->setVisible(false);
    // start() begins a full new interval, so the next refresh doesn't follow immediately on the
    // return from the preview.
    Timer1->start(relogio::intervalo(30000));
}

// Refills the branch list on the first showing and when the combo is entered. An operator with
// access to "Todas" gets the whole table, another just the branch in filialAcesso.
void T_frmEmissorNFeZK::cboCodigoFilialEnter()
{
    ui::comErroMostrado([this] {
        const bool todas = filialAcesso == QLatin1String("Todas");
        const DataSet f =
            todas ? _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by "
                                                         "codigofilial"))
                  : _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais where "
                                                         "codigofilial=:f"),
                                          {{QStringLiteral("f"), filialAcesso}});
        // Also empties the edit text. If the query returns no rows, the text stays empty, and that
        // is what filtroFilial() passes on; otherwise the first branch becomes the current one.
        cboCodigoFilial->clear();
        for (int i = 0; i < f.recordCount(); ++i)
            cboCodigoFilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                                     f.field(i, QStringLiteral("descricao")).asString());
        if (cboCodigoFilial->count() > 0)
            cboCodigoFilial->setCurrentIndex(0);
    });
}

// Enter in a search field presses that search's button, so it follows the same path as a click.
// True means the key was handled; other widgets, the date fields included, keep the behaviour of
// ui::Form.
bool T_frmEmissorNFeZK::enterPressed(QWidget* focused)
{
    if (focused == txtDestinatario)
        Button1->click();
    else if (focused == txtPesqNumero || focused == txtPesqSerie)
        Button3->click();
    else if (focused == txtPesqChave)
        Button4->click();
    else
        return ui::Form::enterPressed(focused);
    return true;
}

bool T_frmEmissorNFeZK::eventFilter(QObject* watched, QEvent* event)
{
    // construida_ is tested first because the rest of the condition uses the combo's pointer. A
    // focus event that focoEntreCampos() turns down leaves the items and the chosen branch alone.
    // The event is passed on to ui::Form in either case, so the refill doesn't consume it.
    if (construida_ && (watched == cboCodigoFilial || watched == cboCodigoFilial->lineEdit()) && event->type() == QEvent::FocusIn &&
        ui::Form::focoEntreCampos(event))
        cboCodigoFilialEnter();
    return ui::Form::eventFilter(watched, event);
}
