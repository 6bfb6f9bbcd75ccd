/*
 * Shows the queue of pending release requests and lets the operator grant or refuse the selected
 * one. A timer calls Atualizar, which reloads the grid and puts the selection back on the same
 * request by its inc. Each action reads the selected row, holds the timer with PausaDoRelogio
 * while questions or other screens are open, and the two answers reload the list afterwards. The
 * customer, product and pre-sale screens are reached through static callbacks, which have to be
 * installed before the form is built for their buttons to be enabled.
 */
#include "core/Relogio.h"
#include "core/access/screens/T_frmRestricoes.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Stops the refresh while a question or another screen is open and starts it again however the
// action ends.
class PausaDoRelogio {
public:
    explicit PausaDoRelogio(QTimer* t) : t_(t) { t_->stop(); }
    // Starts a full new interval, even if the timer was idle before the guard was created. The
    // timer has to outlive the guard.
    ~PausaDoRelogio() { t_->start(); }

private:
    QTimer* t_;
};

// A plain char literal with accented letters, so it must be turned into text with
// QString::fromUtf8, as the uses below do.
const char* const kRestricaoNaoAutorizado =
    "Usuário inválido ou não autorizado!\rContacte o gerente ou o funcionário autorizado para liberar esta operação.";

} // namespace

T_frmRestricoes::T_frmRestricoes(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmrestricoes"));
    setWindowTitle(QStringLiteral("Operações em andamento bloqueadas."));
    auto* root = new QVBoxLayout(this);
    lblTitulo = rotuloTitulo(QStringLiteral("Operações pendentes "), this);
    root->addWidget(lblTitulo);

    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(this);
    modelo->setColumns({{QStringLiteral("inc"), QStringLiteral("Nr.:"), QString()},
                        {QStringLiteral("operador"), QStringLiteral("Operador"), QString()},
                        {QStringLiteral("descricao"), QStringLiteral("Descriçâo"), QString()},
                        {QStringLiteral("nome"), QStringLiteral("Cliente"), QString()},
                        {QStringLiteral("produto"), QStringLiteral("Produto"), QString()},
                        {QStringLiteral("descricaofilial"), QStringLiteral("Filial"), QString()},
                        {QStringLiteral("ip"), QStringLiteral("Máquina"), QString()}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout();
    Btliberar = new QPushButton(QStringLiteral("Liberar"), this);
    btCliente = new QPushButton(QStringLiteral("Ver Cliente"), this);
    BtProduto = new QPushButton(QStringLiteral("Ver Produto"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Pre-vendas abertas"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Negar Liberação"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {Btliberar, btCliente, BtProduto, BitBtn1, BitBtn2, BitBtn3}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    root->addLayout(botoes);
    // The callbacks are tested once, here. Installing one later leaves its button disabled on a
    // form that already exists.
    btCliente->setEnabled(bool(abrirCliente()));
    BtProduto->setEnabled(bool(abrirProduto()));
    BitBtn1->setEnabled(bool(abrirPreVendas()));

    Timer1 = new QTimer(this);
    // The base period is 5000 ms, passed through relogio::intervalo. The timer is only prepared
    // here; FormShow starts it.
    Timer1->setInterval(relogio::intervalo(5000));
    connect(Timer1, &QTimer::timeout, this, &T_frmRestricoes::Atualizar);
    connect(Btliberar, &QPushButton::clicked, this, &T_frmRestricoes::BtliberarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmRestricoes::BitBtn2Click);
    connect(btCliente, &QPushButton::clicked, this, &T_frmRestricoes::btClienteClick);
    connect(BtProduto, &QPushButton::clicked, this, &T_frmRestricoes::BtProdutoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmRestricoes::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmRestricoes::BitBtn3Click);
    // Each handler returns quietly when the row lacks its data or its callback is not installed. A
    // row with both a customer and a product opens the customer first and the product after that
    // call returns.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        btClienteClick();
        BtProdutoClick();
    });
}

// Returns a reference so that the program can assign the callback. The static inside the function
// is shared by all instances and stays empty until then; the two functions below work the same
// way.
std::function<void(const QString&)>& T_frmRestricoes::abrirCliente()
{
    static std::function<void(const QString&)> f;
    return f;
}

std::function<void(const QString&)>& T_frmRestricoes::abrirProduto()
{
    static std::function<void(const QString&)> f;
    return f;
}

std::function<void(qint64)>& T_frmRestricoes::abrirPreVendas()
{
    static std::function<void(qint64)> f;
    return f;
}

void T_frmRestricoes::FormShow()
{
    Timer1->start();
    // Loads at once, so the list does not stay empty for the first interval.
    Atualizar();
}

void T_frmRestricoes::Atualizar()
{
    // Must be read before setDataSet, because the rows may shift. If request 12 was in row 2 and
    // an earlier one is gone, selecionar finds 12 in row 1. If 12 itself was answered, the first
    // row is selected instead.
    const int atual = incSelecionado();
    // Evaluated on every refresh, so the button follows a change in the operator's rights while
    // the form is open.
    Btliberar->setEnabled(acesso::temDireito(QStringLiteral("outrestricoesbloq")));
    modelo->setDataSet(acesso::restricoesPendentes(_dm9().ConnecDm9));
    if (!selecionar(atual) && modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    // Sounds on each refresh while anything is pending, not only when a new request arrives.
    if (modelo->rowCount() > 0)
        avisar();
}

void T_frmRestricoes::avisar()
{
    // The sound of a waiting request: the system's bell, twice.
    QApplication::beep();
    QApplication::beep();
}

bool T_frmRestricoes::selecionar(int inc)
{
    const DataSet& ds = modelo->dataSet();
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.field(i, QStringLiteral("inc")).asInteger() == inc) {
            DBGrid1->selectRow(i);
            // The current index is set as well as the row selection, because incSelecionado and
            // campoSelecionado read the current index.
            DBGrid1->setCurrentIndex(modelo->index(i, 0));
            return true;
        }
    }
    return false;
}

// Returns 0 when no valid row is current, and the answer handlers treat 0 as nothing to do. The
// row check covers an index left beyond the end of a shorter list.
int T_frmRestricoes::incSelecionado() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= modelo->rowCount())
        return 0;
    return int(modelo->dataSet().field(i.row(), QStringLiteral("inc")).asInteger());
}

QString T_frmRestricoes::campoSelecionado(const char* campo) const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= modelo->rowCount())
        return QString();
    return modelo->dataSet().field(i.row(), QString::fromLatin1(campo)).asString();
}

void T_frmRestricoes::BtliberarClick()
{
    // Created before anything else so that its destructor restarts the timer on every return
    // below, including the early ones.
    PausaDoRelogio pausa(Timer1);
    const int inc = incSelecionado();
    if (inc == 0)
        return;
    Connection& c = _dm9().ConnecDm9;
    // Checked before the question so that an operator without the right is not asked in vain.
    // liberarRestricao reports on the right again, and also whether the request was answered or
    // withdrawn while the question stood open.
    if (!acesso::supervisorPodeLiberar(c, inc, glb_operador)) {
        T_frmMensagens::Mensagem(QString::fromUtf8(kRestricaoNaoAutorizado), 'C', {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Libera restrição ?"), 'Q', {mbNao, mbSim}))
        return;
    const auto r = acesso::liberarRestricao(c, inc, glb_operador);
    if (r == acesso::RespostaRestricao::SemDireito)
        T_frmMensagens::Mensagem(QString::fromUtf8(kRestricaoNaoAutorizado), 'C', {mbOk});
    else if (r == acesso::RespostaRestricao::JaRespondida)
        T_frmMensagens::Mensagem(QStringLiteral("Esta solicitação já foi respondida ou cancelada."), 'I', {mbOk});
    Atualizar();
}

void T_frmRestricoes::BitBtn2Click()
{
    PausaDoRelogio pausa(Timer1);
    // Taken before the question, so the refusal applies to the request that was selected when the
    // button was pressed.
    const int inc = incSelecionado();
    if (inc == 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Negar operação ?"), 'Q', {mbNao, mbSim}))
        return;
    if (acesso::negarRestricao(_dm9().ConnecDm9, inc, glb_operador) == acesso::RespostaRestricao::JaRespondida)
        T_frmMensagens::Mensagem(QStringLiteral("Esta solicitação já foi respondida ou cancelada."), 'I', {mbOk});
    Atualizar();
}

void T_frmRestricoes::btClienteClick()
{
    const QString nome = campoSelecionado("nome");
    // The column may hold the word "null" as text, which counts as no customer. The name decides
    // whether there is something to open, but the code is what gets passed on.
    if (nome.isEmpty() || nome == QLatin1String("null") || !abrirCliente())
        return;
    PausaDoRelogio pausa(Timer1);
    abrirCliente()(campoSelecionado("codigocliente").trimmed());
}

void T_frmRestricoes::BtProdutoClick()
{
    const QString produto = campoSelecionado("produto");
    if (produto.isEmpty() || produto == QLatin1String("null") || !abrirProduto())
        return;
    PausaDoRelogio pausa(Timer1);
    abrirProduto()(campoSelecionado("codigoproduto").trimmed());
}

void T_frmRestricoes::BitBtn1Click()
{
    if (!abrirPreVendas())
        return;
    PausaDoRelogio pausa(Timer1);
    // With no row selected, or a document that is not a number, toLongLong yields 0 and the
    // callback receives that.
    abrirPreVendas()(campoSelecionado("documento").toLongLong());
}

void T_frmRestricoes::BitBtn3Click()
{
    // Stopped first so that no further refresh queries the database or beeps once the form is
    // closed. The host's fecharAba takes precedence when set; otherwise the form closes itself.
    Timer1->stop();
    if (fecharAba)
        fecharAba();
    else
        close();
}
