/*
 * Lists goods receipts in a grid by period, supplier or access key, and flips the confirmation
 * mark of a row on a double click. Each filter button packs its query and arguments into
 * ultimaConsulta_ and runs it; mostrar then puts the result into both lista_ and the grid model. A
 * double click takes the receipt number from lista_, has notas::alternarConfirmacao change the
 * mark and runs ultimaConsulta_ again, so the grid shows what the database now holds. The first
 * showing sets the dates before it runs the first listing, and the other two filters use those
 * dates as well.
 */
#include "invoices/screens/T_frmManifestacaoDestinatario.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/Manifestacao.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Fetched anew at each use, also inside the stored queries, so ultimaConsulta_ holds no reference
// to the connection.
Connection& conexaoManifestacao()
{
    return _dm4().ConnecDm4;
}

// Created without a parent; the layout of grpData adopts the field, so it is freed with the form.
QDateEdit* dataManifestacao(const char* nome)
{
    auto* d = new QDateEdit;
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

T_frmManifestacaoDestinatario::T_frmManifestacaoDestinatario(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmManifestacaoDestinatario"));
    setWindowTitle(QStringLiteral("TOLV.net - Manifestação de recebimento NF-e"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    rgFiltro = new QGroupBox(QStringLiteral("Filtrar"));
    rgFiltro->setObjectName(QStringLiteral("rgFiltro"));
    auto* lr = new QVBoxLayout(rgFiltro);
    rgData = new QRadioButton(QStringLiteral("Filtrar por data"));
    rgData->setObjectName(QStringLiteral("rgData"));
    // Checked before the toggled signals are connected below, so rgFiltroClick does not run while
    // the fields it focuses do not exist yet. The two other groups are hidden by hand to match.
    rgData->setChecked(true);
    rgFornecedor = new QRadioButton(QStringLiteral("Fornecedor"));
    rgFornecedor->setObjectName(QStringLiteral("rgFornecedor"));
    rgChave = new QRadioButton(QStringLiteral("Chave"));
    rgChave->setObjectName(QStringLiteral("rgChave"));
    for (QRadioButton* r : {rgData, rgFornecedor, rgChave})
        lr->addWidget(r);
    topo->addWidget(rgFiltro);

    grpData = new QGroupBox(QStringLiteral("Data "));
    grpData->setObjectName(QStringLiteral("grpData"));
    auto* ld = new QHBoxLayout(grpData);
    dataInicial = dataManifestacao("dataInicial");
    dataFinal = dataManifestacao("dataFinal");
    btnFiltrarData = ui::Form::botaoNomeado(nullptr, "btnFiltrarData", QStringLiteral("Filtrar"));
    ld->addWidget(new QLabel(QStringLiteral("Data Inicial")));
    ld->addWidget(dataInicial);
    ld->addWidget(new QLabel(QStringLiteral("Data Final")));
    ld->addWidget(dataFinal);
    ld->addWidget(btnFiltrarData);
    topo->addWidget(grpData);

    grpFornecedor = new QGroupBox(QStringLiteral("Fornecedor "));
    grpFornecedor->setObjectName(QStringLiteral("grpFornecedor"));
    auto* lf = new QHBoxLayout(grpFornecedor);
    txtfornecedor = new QComboBox;
    txtfornecedor->setObjectName(QStringLiteral("txtfornecedor"));
    txtfornecedor->setEditable(true);
    // lineEdit() returns null until the combo box is editable, so setEditable has to come first.
    txtfornecedor->lineEdit()->setMaxLength(50);
    txtfornecedor->lineEdit()->setPlaceholderText(QStringLiteral("Selecione o fornecedor"));
    ui::campoMaiusculo(txtfornecedor->lineEdit());
    btnFiltrarFonecedor = ui::Form::botaoNomeado(nullptr, "btnFiltrarFonecedor", QStringLiteral("Filtrar"));
    lf->addWidget(txtfornecedor, 1);
    lf->addWidget(btnFiltrarFonecedor);
    grpFornecedor->setVisible(false);
    topo->addWidget(grpFornecedor, 1);

    grpChave = new QGroupBox(QStringLiteral("Chave"));
    grpChave->setObjectName(QStringLiteral("grpChave"));
    auto* lc = new QHBoxLayout(grpChave);
    txtChaveNFe = new QLineEdit;
    txtChaveNFe->setObjectName(QStringLiteral("txtChaveNFe"));
    // 44 digits is the full length of an access key. The event filter set below refuses other
    // characters as they are typed.
    txtChaveNFe->setMaxLength(44);
    txtChaveNFe->setMinimumWidth(330);
    txtChaveNFe->installEventFilter(this);
    btnFiltrarChave = ui::Form::botaoNomeado(nullptr, "btnFiltrarChave", QStringLiteral("Filtrar"));
    lc->addWidget(new QLabel(QStringLiteral("Chave NF-e:")));
    lc->addWidget(txtChaveNFe, 1);
    lc->addWidget(btnFiltrarChave);
    grpChave->setVisible(false);
    topo->addWidget(grpChave, 1);
    raiz->addLayout(topo);

    // An auto-default button is pressed by Enter while it has the focus, so each filter can be run
    // from the keyboard.
    for (QPushButton* b : {btnFiltrarData, btnFiltrarFonecedor, btnFiltrarChave})
        b->setAutoDefault(true);

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("numero"), QStringLiteral("Número")},
                         {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                         {QStringLiteral("nf"), QStringLiteral("NF-e")},
                         {QStringLiteral("DATA"), QStringLiteral("Data")},
                         {QStringLiteral("confirmacao"), QStringLiteral("Env.Confirmação")},
                         {QStringLiteral("chave_nfe"), QStringLiteral("Chave")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista_);
    raiz->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Click duplo para marcar / desmarcar as notas a serem confirmadas.")));
    rodape->addStretch();
    btnSair = ui::Form::botaoNomeado(nullptr, "btnSair", QStringLiteral("&Sair"));
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);
    resize(980, 560);

    // The position in this array is the item number rgFiltroClick expects: 0 date, 1 supplier, 2
    // key. Each lambda copies i, because the loop variable is gone by the time the signal arrives.
    const QRadioButton* itens[] = {rgData, rgFornecedor, rgChave};
    for (int i = 0; i < 3; ++i)
        connect(itens[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice emits toggled twice, for the button going off and for the one
            // going on. Only the second picks the group to show.
            if (on)
                rgFiltroClick(i);
        });
    connect(btnFiltrarData, &QPushButton::clicked, this, &T_frmManifestacaoDestinatario::btnFiltrarDataClick);
    connect(btnFiltrarFonecedor, &QPushButton::clicked, this, &T_frmManifestacaoDestinatario::btnFiltrarFonecedorClick);
    connect(btnFiltrarChave, &QPushButton::clicked, this, &T_frmManifestacaoDestinatario::btnFiltrarChaveClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmManifestacaoDestinatario::DBGrid1DblClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    // An editable combo box is the focus proxy of its inner line edit, so the filter goes on the
    // box itself to see FocusIn.
    txtfornecedor->installEventFilter(this);
}

void T_frmManifestacaoDestinatario::primeiraExibicao()
{
    FormShow();
}

// Opens with the month up to glb_data already listed. The dates are set first because
// btnFiltrarDataClick reads them from the fields. addMonths stops at the end of a shorter month:
// 31 March gives 28 or 29 February.
void T_frmManifestacaoDestinatario::FormShow()
{
    dataInicial->setDate(glb_data.addMonths(-1));
    dataFinal->setDate(glb_data);
    btnFiltrarDataClick();
    dataInicial->setFocus();
}

// Returning true swallows the event, so a refused key does not reach txtChaveNFe. What is let
// through goes on to ui::Form.
bool T_frmManifestacaoDestinatario::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtChaveNFe && event->type() == QEvent::KeyPress) {
        // Digits only; Backspace and Delete stay, so a mistyped digit can be mended.
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool edicao = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
                            k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
                            k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return ||
                            k->key() == Qt::Key_Enter;
        // Keys without text, such as Shift alone, are dropped too unless the list above names
        // them. isDigit also accepts digits of other scripts, so the comparison with '9' keeps to
        // ASCII: '7' passes, while an Arabic-Indic seven has a higher code and is dropped.
        if (!edicao && (t.isEmpty() || !t.at(0).isDigit() || t.at(0).unicode() > '9'))
            return true;
    }
    if (watched == txtfornecedor && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        txtfornecedorEnter();
    return ui::Form::eventFilter(watched, event);
}

// item must be 0, 1 or 2, as it indexes foco unchecked. The group is shown before the focus moves,
// since a hidden field cannot take it. Hiding grpData does not lift its dates: the other two
// filters still read them.
void T_frmManifestacaoDestinatario::rgFiltroClick(int item)
{
    grpData->setVisible(item == 0);
    grpFornecedor->setVisible(item == 1);
    grpChave->setVisible(item == 2);
    QWidget* foco[] = {dataInicial, txtfornecedor, txtChaveNFe};
    foco[item]->setFocus();
}

// lista_ and the model must hold the same rows in the same order, because DBGrid1DblClick uses a
// grid row number to read lista_. Replace them together, through here.
void T_frmManifestacaoDestinatario::mostrar(DataSet d)
{
    lista_ = std::move(d);
    modelo_->setDataSet(lista_);
    DBGrid1->resizeColumnsToContents();
}

void T_frmManifestacaoDestinatario::btnFiltrarDataClick()
{
    const QDate i = dataInicial->date(), f = dataFinal->date();
    // The dates are copied into the lambda, so a repeat after a double click brings back the same
    // listing even if the fields were edited since.
    ultimaConsulta_ = [i, f] { return notas::manifestacaoPorData(conexaoManifestacao(), i, f); };
    ui::comErroMostrado([this] { mostrar(ultimaConsulta_()); });
}

// clear() also empties the edit line, and adding items to an empty box makes the first supplier
// current, so the typed text is saved first and put back last. With "SIL" typed, the box still
// reads "SIL" after the refill.
void T_frmManifestacaoDestinatario::txtfornecedorEnter()
{
    ui::comErroMostrado([this] {
        const QString atual = txtfornecedor->currentText();
        txtfornecedor->clear();
        txtfornecedor->addItems(notas::fornecedoresManifestacao(conexaoManifestacao()));
        txtfornecedor->setEditText(atual);
    });
}

void T_frmManifestacaoDestinatario::btnFiltrarFonecedorClick()
{
    const QString forn = txtfornecedor->currentText();
    // The period applies here too, although grpData is hidden while this filter is chosen.
    const QDate i = dataInicial->date(), f = dataFinal->date();
    ultimaConsulta_ = [forn, i, f] { return notas::manifestacaoPorFornecedor(conexaoManifestacao(), forn, i, f); };
    ui::comErroMostrado([this] { mostrar(ultimaConsulta_()); });
}

// An empty key is ignored without a message. A refused key returns before ultimaConsulta_ is set,
// so both the listing on screen and the one a double click repeats stay as they were.
void T_frmManifestacaoDestinatario::btnFiltrarChaveClick()
{
    const QString chave = txtChaveNFe->text();
    if (chave.isEmpty())
        return;
    if (!notas::chaveNFeValida(chave)) {
        mensagem = notas::msgChaveIncorreta;
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        txtChaveNFe->setFocus();
        txtChaveNFe->selectAll();
        return;
    }
    const QDate i = dataInicial->date(), f = dataFinal->date();
    ultimaConsulta_ = [chave, i, f] { return notas::manifestacaoPorChave(conexaoManifestacao(), chave, i, f); };
    ui::comErroMostrado([this] { mostrar(ultimaConsulta_()); });
}

void T_frmManifestacaoDestinatario::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= lista_.recordCount())
        return;
    // Row and number are taken now because mostrar replaces lista_ further down.
    const int linha = i.row();
    const qint64 numero = lista_.field(linha, QStringLiteral("numero")).asInteger();
    ui::comErroMostrado([&] {
        // When no mark was changed the operator is told, and the list is still read again below.
        if (!notas::alternarConfirmacao(conexaoManifestacao(), numero)) {
            mensagem = notas::msgConfirmacaoNaoAlterada;
            T_frmMensagens::Mensagem(mensagem, u'E', {mbOk});
        }
        if (ultimaConsulta_)
            mostrar(ultimaConsulta_());
    });
    // Restores the position, not the receipt. If the last of five rows (index 4) was current and
    // four rows come back, 4 < 4 fails and nothing is selected here.
    if (linha < modelo_->rowCount())
        DBGrid1->selectRow(linha);
}
