// The statement's side actions: the collector of every open instalment, the bank-slip number and the
// SPC flag of one instalment, its observation, the items of its sale and the reprint of the sale's
// documents, and the ways out to the renegotiation, the receipts (with reversal) and the paid
// instalments.

#include "credit/AcoesExtrato.h"
#include "credit/Renegociacao.h"
#include "credit/screens/T_FrmContasPg.h"
#include "credit/screens/T_FrmDocsPagos.h"
#include "credit/screens/T_FrmRenegoc.h"
#include "credit/screens/T_frmCobradores.h"
#include "credit/screens/T_frmcrdextrato.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// These hooks are static, so one assignment serves all statement windows. An empty std::function
// throws when called, which is why the handlers test the hook before using it.
std::function<void(QWidget*, int, QDate, bool, bool, bool)> T_frmcrdextrato::abrirItens;
std::function<void(QWidget*, int)> T_frmcrdextrato::reimprimirDocumento;
std::function<std::optional<QString>()> T_frmcrdextrato::observacaoDaLista;

namespace {

// Reopens the collector list when the combo takes the focus (by key or click).
class FocoCobrador : public QObject {
public:
    // The filter is a child of the form, so the form deletes it and f_ stays valid for the
    // filter's whole life.
    FocoCobrador(T_frmcrdextrato* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The refill happens before the combo handles the event. The base call then returns false,
        // so the combo still receives its normal focus processing.
        if (e->type() == QEvent::FocusIn)
            f_->cbocobradorEnter();
        return QObject::eventFilter(o, e);
    }

private:
    T_frmcrdextrato* f_;
};

} // namespace

// Needs btFiltrar, the side buttons, the context actions and the layout of PnlExtrato to exist
// already, because it attaches to them instead of creating them.
void T_frmcrdextrato::montarAcoes(QBoxLayout* botoes)
{
    popImprimir = new QMenu(this);
    popImprimir->setObjectName(QStringLiteral("popImprimir"));
    connect(popImprimir->addAction(QStringLiteral("&Expandido")), &QAction::triggered, this, [this] { Expandido1Click(); });
    connect(popImprimir->addAction(QStringLiteral("&Reduzido")), &QAction::triggered, this, [this] { Reduzido2Click(); });
    connect(popImprimir->addAction(QStringLiteral("Expandido cobrança por boleto")), &QAction::triggered, this,
            [this] { Expandidocobranaporboleto2Click(); });
    btFiltrar->setMenu(popImprimir);
    chkAtrasados = new QCheckBox(QStringLiteral("Imprimir atrasados"), this);
    chkAtrasados->setObjectName(QStringLiteral("chkAtrasados"));
    // The position is looked up rather than fixed, so the box stays right of btFiltrar when
    // buttons are added: with btFiltrar at index 4, it goes in at 5.
    botoes->insertWidget(botoes->indexOf(btFiltrar) + 1, chkAtrasados);

    PnlCob = new QGroupBox(QStringLiteral("Cobrador:"), this);
    PnlCob->setObjectName(QStringLiteral("PnlCob"));
    auto* cob = new QVBoxLayout(PnlCob);
    cob->addWidget(new QLabel(QStringLiteral("Atribui um cobrador as parcelas do cliente !"), PnlCob));
    auto* linhaCob = new QHBoxLayout;
    cbocobrador = new QComboBox(PnlCob);
    cbocobrador->setObjectName(QStringLiteral("cbocobrador"));
    cbocobrador->installEventFilter(new FocoCobrador(this));
    btProcuraForn = new QPushButton(QStringLiteral("..."), PnlCob);
    btProcuraForn->setObjectName(QStringLiteral("btProcuraForn"));
    // In a dialog, an auto-default button can be pressed by Enter typed in another field. Turning
    // this off here and on the two buttons below keeps Enter from opening the register or
    // confirming the assignment by accident.
    btProcuraForn->setAutoDefault(false);
    linhaCob->addWidget(cbocobrador, 1);
    linhaCob->addWidget(btProcuraForn);
    cob->addLayout(linhaCob);
    auto* bts = new QHBoxLayout;
    BitBtn13 = new QPushButton(QStringLiteral("&Confirma"), PnlCob);
    BitBtn13->setObjectName(QStringLiteral("BitBtn13"));
    BitBtn14 = new QPushButton(QStringLiteral("&Cancelar"), PnlCob);
    BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
    for (QPushButton* b : {BitBtn13, BitBtn14}) {
        b->setAutoDefault(false);
        bts->addWidget(b);
    }
    cob->addLayout(bts);
    PnlCob->hide();
    // Adding the panel to this layout also reparents it to the statement view, so it hides
    // together with that view.
    PnlExtrato->layout()->addWidget(PnlCob);

    connect(BitRenegocia, &QPushButton::clicked, this, [this] { BitRenegociaClick(); });
    connect(btPagamentos, &QPushButton::clicked, this, [this] { btPagamentosClick(); });
    connect(bitPagos, &QPushButton::clicked, this, [this] { bitPagosClick(); });
    connect(AtribuirCobrador2, &QAction::triggered, this, [this] { AtribuirCobrador2Click(); });
    connect(btProcuraForn, &QPushButton::clicked, this, [this] { btProcuraFornClick(); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connect(AlterarNrbloquete2, &QAction::triggered, this, [this] { AlterarNrbloquete2Click(); });
    connect(ColocarParcelanoSPC1, &QAction::triggered, this, [this] { ColocarParcelanoSPC1Click(); });
    connect(ExibirObservao1, &QAction::triggered, this, [this] { ExibirObservao1Click(); });
    connect(Exibirtensdocupom1, &QAction::triggered, this, [this] { Exibirtensdocupom1Click(); });
    connect(Reimprimircarnecuponsboletos1, &QAction::triggered, this, [this] { Reimprimircarnecuponsboletos1Click(); });
    // The issued-invoice list is not part of this program yet.
    VisualizarfaturaNF2->setEnabled(false);
    // The hooks are read once, at this point. One installed after this has run does not enable its
    // action.
    Exibirtensdocupom1->setEnabled(bool(abrirItens));
    Reimprimircarnecuponsboletos1->setEnabled(bool(reimprimirDocumento));
}

// Returns the grid's current row as an index into parcelas, or -1 when there is none. The upper
// bound matters when the model and parcelas differ in length: with 3 records, row 3 gives -1. Grid
// and data set must keep the same row order, and callers must test for -1 before reading a field.
int T_frmcrdextrato::linhaAtual() const
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    return r >= 0 && r < parcelas.recordCount() ? r : -1;
}

bool T_frmcrdextrato::liberar(const QString& direito, const QString& texto)
{
    // Resetting to the signed-in operator first keeps an authorisation from an earlier action from
    // being carried into this one. Only when the operator lacks the right is a release requested,
    // with the customer's code attached to the request.
    glb_operadorLiberacao = glb_operador;
    if (acesso::temDireito(direito))
        return true;
    acesso::PedidoRemoto p;
    p.cliente = true;
    p.codCli = QString::number(codigo_);
    p.descCli = Label1->text();
    return acesso::pedirLiberacao(direito, texto, p);
}

// ---- Collector ----

void T_frmcrdextrato::AtribuirCobrador2Click()
{
    PnlCob->setTitle(QStringLiteral("Cobrador:      "));
    const int r = linhaAtual();
    // The list has to be filled before the search below, since the index found refers to the items
    // present at that moment. With no current row the panel still opens, because the assignment
    // concerns the customer and not a single row.
    cbocobradorEnter();
    const QString atual = r >= 0 ? parcelas.field(r, QStringLiteral("cobrador")).asString() : QString();
    for (int i = 0; i < cbocobrador->count(); ++i)
        if (credito::codigoCobrador(cbocobrador->itemText(i)) == atual)
            cbocobrador->setCurrentIndex(i);
    PnlCob->show();
    // Taking the focus triggers FocoCobrador, so the list is filled once more after the selection
    // above.
    cbocobrador->setFocus();
}

void T_frmcrdextrato::cbocobradorEnter()
{
    T_frmCobradores::preencherEscolha(cbocobrador);
}

void T_frmcrdextrato::btProcuraFornClick()
{
    T_frmCobradores::abrirParaEscolha(this, cbocobrador);
}

void T_frmcrdextrato::BitBtn13Click()
{
    // The code is taken before any dialog opens, so a refill of the list when the focus returns to
    // the combo cannot change what is written.
    const QString codigo = credito::codigoCobrador(cbocobrador->currentText());
    // The right is checked first and the question is asked only if it is granted. Refusal, "no"
    // and a failed write all end the same way: the panel closes and the grid gets the focus back.
    if (liberar(QStringLiteral("atribuircobrador"), QStringLiteral("Atribuir cobrador !")) &&
        T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        // The write goes by customer code, not by row. somar runs only after a successful write,
        // so a failure leaves the displayed figures as they were.
        if (ui::comErroMostrado([&] { credito::atribuirCobrador(_dm2().ConnecDM2, codigo_, codigo); }))
            somar();
    }
    PnlCob->hide();
    DBGrid1->setFocus();
}

void T_frmcrdextrato::BitBtn14Click()
{
    PnlCob->hide();
    DBGrid1->setFocus();
}

// ---- Bank-slip number, SPC flag, observation ----

void T_frmcrdextrato::AlterarNrbloquete2Click()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    if (!liberar(QStringLiteral("outalterarboleto"), QStringLiteral("Alterar número do bloquete bancário !")))
        return;
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBoxBloquete"));
    caixa.setWindowTitle(QStringLiteral("Alteração de numero de bloquete"));
    caixa.setLabelText(QStringLiteral("Digite o número do bloquete"));
    caixa.setTextValue(parcelas.field(r, QStringLiteral("bloquete")).asString());
    if (ui::execModal(caixa) != QDialog::Accepted)
        return;
    // inc identifies the instalment to the database, as the row number means nothing outside the
    // grid. The typed text is handed over unchanged, and cancelling the box returns before this
    // point.
    const qint64 inc = parcelas.field(r, QStringLiteral("inc")).asInteger();
    if (ui::comErroMostrado([&] { credito::alterarBloquete(_dm2().ConnecDM2, inc, caixa.textValue()); }))
        somar();
}

void T_frmcrdextrato::ColocarParcelanoSPC1Click()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    if (!liberar(QStringLiteral("gerente"), QStringLiteral("Retirar ou colocar parcela no SPC")))
        return;
    // The current flag selects the question: "N" offers to mark, "S" offers to unmark, and any
    // other value ends the action without a message. The same value is passed to alternarSpc, so
    // the change starts from the state the operator was asked about.
    const QString spc = parcelas.field(r, QStringLiteral("spc")).asString();
    QString pergunta;
    if (spc == QLatin1String("N"))
        pergunta = QStringLiteral("Marcar a parcela como SPC ? ");
    else if (spc == QLatin1String("S"))
        pergunta = QStringLiteral("Desmarcar a parcela como SPC ? ");
    else
        return;
    if (!T_frmMensagens::Mensagem(pergunta, QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const qint64 inc = parcelas.field(r, QStringLiteral("inc")).asInteger();
    if (ui::comErroMostrado([&] { credito::alternarSpc(_dm2().ConnecDM2, inc, spc); }))
        somar();
}

void T_frmcrdextrato::ExibirObservao1Click()
{
    const int r = linhaAtual();
    // The dialog lives on the stack and owns the memo and layout, so everything is released when
    // the modal call returns. Without a current row it opens with an empty memo.
    QDialog d(this, Qt::Tool);
    d.setObjectName(QStringLiteral("VisualizandoObs"));
    d.setWindowTitle(QStringLiteral("Visualizando Obs.:"));
    d.resize(340, 120);
    d.move(QCursor::pos());
    auto* l = new QVBoxLayout(&d);
    l->setContentsMargins(0, 0, 0, 0);
    auto* memo = new QPlainTextEdit(&d);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setPlainText(r >= 0 ? parcelas.field(r, QStringLiteral("observacao")).asString() : QString());
    l->addWidget(memo);
    ui::execModal(d);
}

void T_frmcrdextrato::Exibirtensdocupom1Click()
{
    const int r = linhaAtual();
    if (r < 0 || !abrirItens)
        return;
    const QDate compra = parcelas.field(r, QStringLiteral("datacompra")).asDate();
    // Purchases less than six months before glb_data count as recent. With glb_data on 15 July the
    // limit is 15 January: a purchase on the 16th is recent, one on the 15th is not. A missing or
    // invalid date falls on the older side, and the negated result is passed as antigos.
    const bool recente = compra.isValid() && compra > glb_data.addMonths(-6);
    abrirItens(this, int(parcelas.field(r, QStringLiteral("documento")).asInteger()), compra, !recente, false, true);
}

void T_frmcrdextrato::Reimprimircarnecuponsboletos1Click()
{
    const int r = linhaAtual();
    if (r < 0 || !reimprimirDocumento)
        return;
    // Follows the same steps as liberar, but the release request carries no customer details.
    glb_operadorLiberacao = glb_operador;
    if (!acesso::temDireito(QStringLiteral("outimpcupom")) &&
        !acesso::pedirLiberacao(QStringLiteral("outimpcupom"), QStringLiteral("Reimpressão de documentos")))
        return;
    reimprimirDocumento(this, int(parcelas.field(r, QStringLiteral("documento")).asInteger()));
}

// ---- Ways out ----

void T_frmcrdextrato::BitRenegociaClick()
{
    // VlrPago gives a quick answer without touching the database. The marked rows are then read by
    // customer and workstation, because the branch to compare with the session's is stored on the
    // row.
    if (!(VlrPago > Currency())) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione um valor para renegociar !"), QLatin1Char('C'), {mbOk});
        return;
    }
    DataSet primeira;
    if (!ui::comErroMostrado([&] { primeira = credito::primeiraMarcada(_dm2().ConnecDM2, codigo_, sessao_.estacao); }))
        return;
    if (primeira.recordCount() == 0)
        return;
    if (primeira.field(0, QStringLiteral("codigofilial")).asString() != sessao_.filial) {
        T_frmMensagens::Mensagem(QStringLiteral("Não é possível renegociar parcelas de outra filial !"),
                                 QLatin1Char('I'), {mbOk});
        return;
    }
    {
        // The inner block destroys the renegotiation window before the grid takes the focus.
        T_FrmRenegoc f(this);
        f.showModal();
    }
    DBGrid1->setFocus();
}

void T_frmcrdextrato::btPagamentosClick()
{
    if (lblValor->text().toDouble() > 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Não é possível ver pagos com valor selecionado !"), QLatin1Char('C'),
                                 {mbOk});
        return;
    }
    // Cleared before the window opens, so that depoisDePagamentos reacts only to a reversal made
    // during this visit.
    Estornado = false;
    {
        T_FrmContasPg f(this);
        f.showModal();
    }
    depoisDePagamentos();
}

void T_frmcrdextrato::depoisDePagamentos()
{
    // Rows are unmarked before any reload, so the reload does not bring the old marks back.
    // refazer takes precedence over Estornado because the full reopening replaces the simple
    // recalculation; with neither set, nothing is reloaded.
    Marca = QStringLiteral("N");
    ui::comErroMostrado([&] { credito::desmarcarTodas(_dm2().ConnecDM2, codigo_, sessao_.estacao); });
    if (refazer)
        ProcessamentoInicial();
    else if (Estornado)
        somar();
    refazer = false;
    // The selection amounts are zeroed after the reload so that nothing it computed survives in
    // them. This also runs when the unmarking failed, the error having been shown already.
    lblValor->setText(QStringLiteral("0.00"));
    VlrPago = Descontant = JurosRet = Encargos = Currency();
    Docdevolucao = 0;
    TxtVlrch->setText(QStringLiteral("0.00"));
    TxtVlrca->setText(QStringLiteral("0.00"));
    txtvlrdv->setText(QStringLiteral("0.00"));
}

void T_frmcrdextrato::bitPagosClick()
{
    // The window receives the customer's row and no totals are recalculated on return, unlike
    // after btPagamentosClick.
    T_FrmDocsPagos f(cliente_, this);
    f.showModal();
}
