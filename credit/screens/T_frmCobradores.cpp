/*
 * Maintains the collectors of one branch at a time and refills the collector combo of other forms.
 * filialLista_ is the branch in force: FormShow takes it from glb_filial, cboFilialSelect changes
 * it, and listing, saving and deleting all use it. Adding and changing share one panel, and the
 * title label tells btConfirmaClick which of the two is under way. A successful save and a cancel
 * both end in btCancelaClick, which brings the buttons back and reloads the list.
 */
#include "credit/screens/T_frmCobradores.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/AcoesExtrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/ui/SaidaDoCampo.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Reads a rate as typed, with or without a percent sign and with a comma or a point: "2,5%"
// becomes 2.5. Empty or unreadable text counts as zero and raises no message.
Currency taxa(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('%'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    t.toDouble(&ok);
    return ok ? Currency::fromString(t) : Currency();
}

} // namespace

// Only builds the widgets and reads no collectors; FormShow sets the branch and loads the list.
// The edit panel starts hidden and takes the place of the button row during an edit.
T_frmCobradores::T_frmCobradores(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmCobradores"));
    setWindowTitle(QStringLiteral("Cobradores"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Cobradores"), this));
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    // Being editable lets FormShow display the branch code before the combo has a single item.
    cboFilial->setEditable(true);
    // The branch list is rebuilt whenever the combo takes the focus.
    new ui::EntradaNoCampo(cboFilial, [this] { cboFilialEnter(); });
    topo->addWidget(cboFilial, 1);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DataSetModel(this);
    model_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cod")},
                        {QStringLiteral("nome"), QStringLiteral("Nome")},
                        {QStringLiteral("codigofilial"), QStringLiteral("Filial")}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, lista_);
    raiz->addWidget(DBGrid1, 1);
    lblQtd = new QLabel(this);
    lblQtd->setObjectName(QStringLiteral("lblQtd"));
    raiz->addWidget(lblQtd);

    pnlEdicao = new QGroupBox(this);
    pnlEdicao->setObjectName(QStringLiteral("pnlEdicao"));
    auto* ed = new QFormLayout(pnlEdicao);
    lblTitulo = new QLabel(pnlEdicao);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    ed->addRow(lblTitulo);
    lblCodigo = new QLabel(pnlEdicao);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    ed->addRow(QStringLiteral("Código :"), lblCodigo);
    txtnome = campoNomeado(pnlEdicao, "txtnome", 30);
    ed->addRow(QStringLiteral("Nome :"), txtnome);
    ui::campoMaiusculo(txtnome);
    txtTaxaCapital = campoNomeado(pnlEdicao, "txtTaxaCapital");
    txtTaxaJuros = campoNomeado(pnlEdicao, "txtTaxaJuros");
    txtTaxaEncargos = campoNomeado(pnlEdicao, "txtTaxaEncargos");
    txtTaxaRenegociacao = campoNomeado(pnlEdicao, "txtTaxaRenegociacao");
    for (QLineEdit* e : {txtTaxaCapital, txtTaxaJuros, txtTaxaEncargos, txtTaxaRenegociacao})
        makeAmountField(e);
    ed->addRow(QStringLiteral("Taxa comissão sobre Capital :"), txtTaxaCapital);
    ed->addRow(QStringLiteral("Taxa comissão sobre Juros :"), txtTaxaJuros);
    ed->addRow(QStringLiteral("Taxa sobre Encargos:"), txtTaxaEncargos);
    // Hidden, yet still loaded by btalterarClick and saved by btConfirmaClick, so changing a
    // collector carries its stored rate along instead of resetting it.
    txtTaxaRenegociacao->hide();
    ed->addRow(new QLabel(QStringLiteral("A taxa sobre encargos, será qualquer somente o valor dos encargos dando das "
                                         "vendas\r\ncomo da renegociação. "),
                          pnlEdicao));
    btConfirma = botaoNomeado(pnlEdicao, "btConfirma", QStringLiteral("Confirmar"));
    btCancela = botaoNomeado(pnlEdicao, "btCancela", QStringLiteral("Cancelar"));
    auto* be = new QHBoxLayout;
    be->addWidget(btConfirma);
    be->addWidget(btCancela);
    ed->addRow(be);
    pnlEdicao->hide();
    raiz->addWidget(pnlEdicao);

    auto* botoes = new QHBoxLayout;
    btCadastrar = botaoNomeado(this, "btCadastrar", QStringLiteral("&Cadastrar"));
    btalterar = botaoNomeado(this, "btalterar", QStringLiteral("&Alterar"));
    btExcluir = botaoNomeado(this, "btExcluir", QStringLiteral("E&xcluir"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btCadastrar, btalterar, btExcluir, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // activated fires on the user's choice and not on changes made by code, so refilling the combo
    // does not reload the list.
    connect(cboFilial, &QComboBox::activated, this, [this] { cboFilialSelect(); });
    connect(btCadastrar, &QPushButton::clicked, this, [this] { btCadastrarClick(); });
    connect(btalterar, &QPushButton::clicked, this, [this] { btalterarClick(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    connect(btCancela, &QPushButton::clicked, this, [this] { btCancelaClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
    resize(560, 480);
}

QString T_frmCobradores::filial() const
{
    return filialLista_;
}

// Refills a combo owned by another form and keeps its choice where possible. The entries are read
// first, so after an error the combo still holds its old items.
void T_frmCobradores::preencherEscolha(QComboBox* escolha)
{
    QStringList itens;
    if (!ui::comErroMostrado([&] { itens = credito::entradasCobradores(_dm9().ConnecDm9); }))
        return;
    // Must be taken before clear, which drops the current text.
    const QString atual = escolha->currentText();
    // Hides the passing states from listeners: clearing and adding items would otherwise signal
    // index changes that nobody chose.
    const QSignalBlocker b(escolha);
    escolha->clear();
    escolha->addItems(itens);
    const int i = escolha->findText(atual);
    // The old choice is found by its whole text, so an entry whose text has changed counts as
    // gone. The first entry is then selected, if there is one.
    escolha->setCurrentIndex(i >= 0 ? i : 0);
}

// The inner block destroys the dialog before the refill, so additions, changes and deletions made
// there show up in the combo. The row selected in the dialog is not passed back; the caller's own
// choice is kept.
void T_frmCobradores::abrirParaEscolha(QWidget* pai, QComboBox* escolha)
{
    {
        T_frmCobradores f(pai);
        f.showModal();
    }
    preencherEscolha(escolha);
}

void T_frmCobradores::FormShow()
{
    // One right governs adding, changing and deleting. Without it the list can still be viewed and
    // the branch switched.
    const bool pode = acesso::temDireito(QStringLiteral("rotcadvendedor"));
    for (QPushButton* b : {btCadastrar, btExcluir, btalterar})
        b->setEnabled(pode);
    cboFilial->setEditText(glb_filial);
    // Has to be set before abrirLista, which filters by this member and not by the combo's text.
    filialLista_ = glb_filial;
    abrirLista();
    DBGrid1->setFocus();
}

// Loads into a local set first: after an error the previous rows and count stay on screen,
// matching lista_.
void T_frmCobradores::abrirLista()
{
    DataSet ds;
    if (!ui::comErroMostrado([&] { ds = credito::cobradoresDaFilial(_dm9().ConnecDm9, filialLista_); }))
        return;
    lista_ = ds;
    model_->setDataSet(lista_);
    // Selecting the first row gives the change and delete buttons a row to act on straight away.
    if (lista_.recordCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
    lblQtd->setText(QString::number(lista_.recordCount()) + QStringLiteral(" cobradores cadastrados na filial '") +
                    filialLista_ + QLatin1Char('\''));
}

void T_frmCobradores::cboFilialEnter()
{
    DataSet f;
    bool todas = false;
    if (!ui::comErroMostrado([&] {
            // An operator whose filialacesso is "Todas", in whatever case, may choose among all
            // branches. Another value limits the combo to glb_filial.
            todas = _dm().ConnecDm
                        .scalar(QStringLiteral("select filialacesso from senhas where operador = :op"),
                                {{QStringLiteral("op"), glb_operador}})
                        .toString()
                        .compare(QStringLiteral("Todas"), Qt::CaseInsensitive) == 0;
            f = todas ? _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"))
                      : _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais where "
                                                             "codigofilial = :f order by codigofilial"),
                                              {{QStringLiteral("f"), glb_filial}});
        }))
        return;
    // The text is saved and put back because clear also empties the edit line. The blocker keeps
    // the refill from looking like a choice.
    const QString atual = cboFilial->currentText();
    const QSignalBlocker b(cboFilial);
    cboFilial->clear();
    for (int i = 0; i < f.recordCount(); ++i)
        cboFilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                           f.field(i, QStringLiteral("descricao")).asString());
    cboFilial->setEditText(atual);
}

void T_frmCobradores::cboFilialSelect()
{
    // Takes the branch code from the item text: "00001 Centro" gives "00001". This relies on codes
    // of five characters; a shorter one would bring along the space and part of the description.
    filialLista_ = cboFilial->currentText().left(5);
    abrirLista();
}

// Also serves as the first step of btalterarClick, so it resets every field and not only the
// visible ones.
void T_frmCobradores::btCadastrarClick()
{
    lblTitulo->setText(QStringLiteral("Cadastrando"));
    // Placeholder for a new collector, who has no code yet; btConfirmaClick sends 0 in that case
    // and does not read this label.
    lblCodigo->setText(QStringLiteral("..."));
    txtnome->clear();
    for (QLineEdit* e : {txtTaxaCapital, txtTaxaJuros, txtTaxaEncargos, txtTaxaRenegociacao})
        e->setText(QStringLiteral("0.00"));
    // Locked during the edit so that neither the selected row nor filialLista_ can change before
    // the save.
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(cboFilial)})
        w->setEnabled(false);
    for (QPushButton* b : {btCadastrar, btalterar, btExcluir, btFechar})
        b->hide();
    pnlEdicao->show();
    txtnome->setFocus();
}

void T_frmCobradores::btalterarClick()
{
    const int r = DBGrid1->currentIndex().row();
    // The row is -1 when nothing is selected, which would not be a valid index for the field reads
    // below.
    if (lista_.recordCount() == 0 || r < 0) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Não existem cobradores cadastrados !!\r\n\r\nSelecione um registro para alterar."),
            QLatin1Char('E'), {mbOk});
        return;
    }
    // Must run before the fields are filled: it clears them and sets the title to "Cadastrando",
    // which the next line replaces so that the save is treated as a change.
    btCadastrarClick();
    lblTitulo->setText(QStringLiteral("Alterando"));
    lblCodigo->setText(lista_.field(r, QStringLiteral("codigo")).asString());
    txtnome->setText(lista_.field(r, QStringLiteral("nome")).asString());
    txtTaxaCapital->setText(lista_.field(r, QStringLiteral("taxacapital")).asCurrency().toString(2));
    txtTaxaJuros->setText(lista_.field(r, QStringLiteral("taxajuros")).asCurrency().toString(2));
    txtTaxaEncargos->setText(lista_.field(r, QStringLiteral("taxaencargos")).asCurrency().toString(2));
    txtTaxaRenegociacao->setText(lista_.field(r, QStringLiteral("taxarenegociacao")).asCurrency().toString(2));
}

void T_frmCobradores::btConfirmaClick()
{
    credito::Cobrador c;
    // The title text is the mode flag, so its wording here and in btCadastrarClick must stay
    // identical. Otherwise a new collector would be saved as a change, with its code read from
    // "...".
    const bool novo = lblTitulo->text() == QLatin1String("Cadastrando");
    c.codigo = novo ? 0 : lblCodigo->text().toLongLong();
    c.nome = txtnome->text();
    c.taxacapital = taxa(txtTaxaCapital);
    c.taxajuros = taxa(txtTaxaJuros);
    c.taxaencargos = taxa(txtTaxaEncargos);
    c.taxarenegociacao = taxa(txtTaxaRenegociacao);
    c.filial = filialLista_; // the branch chosen from the list, never typed text
    // After an error the panel stays open with the typed values, so the operator can correct them
    // and confirm again.
    if (!ui::comErroMostrado([&] { credito::gravarCobrador(_dm9().ConnecDm9, c); }))
        return;
    T_frmMensagens::Mensagem(novo ? QStringLiteral("Cadastro efetuado !") : QStringLiteral("Alteração efetuada !"),
                             QLatin1Char('I'), {mbOk});
    btCancelaClick();
}

// Undoes what btCadastrarClick hid and locked. The buttons are only shown again, not enabled, so
// the rights applied in FormShow still hold.
void T_frmCobradores::btCancelaClick()
{
    pnlEdicao->hide();
    for (QPushButton* b : {btCadastrar, btalterar, btExcluir, btFechar})
        b->show();
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(cboFilial)})
        w->setEnabled(true);
    // Reloads after a cancel too, and the selection goes back to the first row. The grid was
    // enabled above because a disabled widget cannot take the focus.
    abrirLista();
    DBGrid1->setFocus();
}

void T_frmCobradores::btExcluirClick()
{
    const int r = DBGrid1->currentIndex().row();
    if (lista_.recordCount() == 0 || r < 0) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Não existem cobradores cadastrados !!\r\n\r\nSelecione um registro para excluir."),
            QLatin1Char('C'), {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja realmente excluir o cobrador '") +
                                      lista_.field(r, QStringLiteral("nome")).asString() + QStringLiteral("' ?"),
                                  QLatin1Char('E'), {mbSim, mbNao}))
        return;
    // Read before the list is reloaded, because abrirLista replaces lista_ and the row number
    // could then point at someone else.
    const qint64 codigo = lista_.field(r, QStringLiteral("codigo")).asInteger();
    // Tells a real deletion from a call that ran without error but removed nothing. In the second
    // case the list is still reloaded, but no success message appears.
    bool excluiu = false;
    if (!ui::comErroMostrado([&] { excluiu = credito::excluirCobrador(_dm9().ConnecDm9, codigo, filialLista_); }))
        return;
    abrirLista();
    if (excluiu)
        T_frmMensagens::Mensagem(QStringLiteral("Cobrador excluído !"), QLatin1Char('I'), {mbOk});
}
