/*
 * Runs the idle state of the cash desk between sales. Keys caught in the code field either open a
 * service or hand the text to a modal T_PDV2, which registers it; when that screen closes, the
 * change left in pos::ultimoTroco is shown. Timer1 polls the cash drawer through the printer, so
 * it is stopped before item entry or the printer menu opens and restarted by iniciarGaveta
 * afterwards. Closing passes through done, which decides whether the whole program ends.
 */
#include "pos/screens/Paf.h"
#include "pos/screens/T_PDV.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Servicos.h"
#include "pos/screens/CupomConsumidor.h"
#include "pos/screens/LetraPdv.h"
#include "pos/RegrasItem.h"
#include "pos/screens/GlobaisVenda.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/TelaInteira.h"
#include "pos/screens/TeclasPdv.h"
#include "pos/VendaAtual.h"
#include "products/Servicos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

T_PDV* _PDV = nullptr;

T_PDV::T_PDV(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_PDV"));
    setWindowTitle(QStringLiteral("PDV"));
    if (parametrosAtuais().ecf.texto(QStringLiteral("usargerenciador")) == QLatin1String("N"))
        setWindowFlag(Qt::Tool);
    else
        pos::ocuparTela(this);
    // abrirPdv keeps this screen on the stack, so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Maximised: the trade name on top, the state of the desk and the code field large in the middle, the
    // operator, date and time along the bottom, the help panel at the right when asked for.
    lblemp = new QLabel(QStringLiteral("nome da empresa"), this);
    lblemp->setAlignment(Qt::AlignHCenter);
    pos::letra(lblemp, 28);
    // With its width ignored, a long trade name cannot widen the window.
    lblemp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblUsu = new QLabel(this);
    lblData = new QLabel(this);
    lblHora = new QLabel(this);
    for (QLabel* r : {lblUsu, lblData, lblHora})
        pos::letra(r, 14, false);
    lblData->setAlignment(Qt::AlignCenter);
    lblHora->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblmsg1 = new QLabel(QStringLiteral("CAIXA LIVRE"), this);
    lblmsg1->setAlignment(Qt::AlignCenter);
    pos::letra(lblmsg1, 48);
    lblmsg = new QLabel(QStringLiteral("CAIXA LIVRE"), this);
    lblmsg->setAlignment(Qt::AlignCenter);
    lblmsg->setWordWrap(true);
    pos::letra(lblmsg, 22);
    lblTroco = new QLabel(this);
    lblTroco->setObjectName(QStringLiteral("lblTroco"));
    lblTroco->setAlignment(Qt::AlignCenter);
    pos::letra(lblTroco, 26);
    lblTroco->hide();
    txtcodigo = new QLineEdit(this);
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    txtcodigo->setMaxLength(16);
    txtcodigo->setAlignment(Qt::AlignCenter);
    pos::letra(txtcodigo, 26);
    // Taken after the font is set: 18 digits wide for at most 16 characters.
    txtcodigo->setFixedWidth(txtcodigo->fontMetrics().horizontalAdvance(QString(18, QLatin1Char('0'))));

    Panel6 = new QFrame(this);
    Panel6->setFrameShape(QFrame::StyledPanel);
    auto* ajuda = new QVBoxLayout(Panel6);
    for (const char* t :
         {"Teclas de funções", "[ F2 ] Produtos", "[ F3 ] Clientes/Recebimentos", "[ F5 ] Sangria (saída de dinheiro)",
          "[ F6 ] Valores e fechamento", "[ F7 ] Comandos do ECF", "[ F10 ] Kit de venda", "[ F11 ] Consultar preços",
          "[ PGUP ] Finaliza cupom", "[ PGDN ] Excluir item do cupom", "[ INSERT] Abre Cupom com Cpf/Cnpj"}) {
        auto* linha = new QLabel(QString::fromUtf8(t), Panel6);
        pos::letra(linha, 13, false);
        ajuda->addWidget(linha);
    }
    ajuda->addStretch(1);

    auto* centro = new QVBoxLayout;
    centro->addStretch(2);
    centro->addWidget(lblmsg1);
    centro->addSpacing(12);
    centro->addWidget(lblmsg);
    centro->addWidget(lblTroco);
    centro->addStretch(1);
    centro->addWidget(txtcodigo, 0, Qt::AlignHCenter);
    centro->addStretch(2);
    auto* meio = new QHBoxLayout;
    meio->addLayout(centro, 1);
    meio->addWidget(Panel6);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblUsu, 1);
    rodape->addWidget(lblData, 1);
    rodape->addWidget(lblHora, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 16, 24, 16);
    l->addWidget(lblemp);
    l->addLayout(meio, 1);
    l->addLayout(rodape);
    Panel6->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(relogio::intervalo(500));
    // Only connected here; iniciarGaveta decides whether the poll starts.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    // The clock shows no seconds, so one refresh a minute is enough; the time shown can trail by
    // up to a minute.
    Timer2->setInterval(60000);
    connect(Timer2, &QTimer::timeout, this, [this] { atualizarRelogio(); });
    txtcodigo->installEventFilter(this);
    _PDV = this;

    // Pending card transactions left by an interruption are restored and cancelled here, by the TEF
    // exchange's own hook.
    if (parametrosAtuais().ecf.texto(QStringLiteral("tef")) == QLatin1String("S"))
        pos::servicos().recuperarTef(this);
}

T_PDV::~T_PDV()
{
    // Another desk screen created later keeps its own registration.
    if (_PDV == this)
        _PDV = nullptr;
}

// The date is the program's glb_data, while the time comes from the machine's clock.
void T_PDV::atualizarRelogio()
{
    lblData->setText(QStringLiteral("Data : ") + glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(QStringLiteral("Hora :") + QTime::currentTime().toString(QStringLiteral("hh:mm")));
}

// The result of the PAF refusal is not used to leave early: the labels are still filled, and the
// check on glb_PAF at the end is what keeps a refused desk from resuming a sale.
void T_PDV::primeiraExibicao()
{
    pos::recusarSobPaf(*this, txtcodigo);
    atualizarRelogio();
    lblUsu->setText(QStringLiteral("Operador: ") + glb_operador);
    txtcodigo->clear();
    const LinhaParametros cf = parametrosAtuais().cf;
    // Both the row and the column are checked first; without them the label keeps "CAIXA LIVRE".
    if (cf.existe() && cf.temColuna(QStringLiteral("msg2")))
        lblmsg->setText(cf.texto(QStringLiteral("msg2")));
    DataSet filial = _dm().ConnecDm.select(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                           {{QStringLiteral("f"), glb_filial}});
    if (!filial.isEmpty())
        lblemp->setText(filial.field(QStringLiteral("fantasia")).asString());
    Timer2->start();
    iniciarGaveta();
    txtcodigo->setFocus();
    // Queued, so the modal item entry opens after this handler has finished and not in the middle
    // of the first display.
    if (!glb_PAF)
        QTimer::singleShot(0, this, [this] { retomarVenda(); });
}

// The work rows are looked up by glb_ip, so each workstation resumes only its own sale. With no
// rows the idle screen stays as it is, poll included.
void T_PDV::retomarVenda()
{
    if (pos::itensVenda(pos::conexaoVendas(), glb_ip).isEmpty())
        return;
    // Item entry talks to the same printer, so the drawer poll must be silent while it is open.
    Timer1->stop();
    mostrarTroco(false);
    {
        // The code is left empty, so item entry lists the pending rows on opening and registers
        // nothing new. The block destroys that screen before the desk takes over again.
        T_PDV2 f(this);
        f.txtcodigo->clear();
        f.showModal();
    }
    mostrarTroco(true);
    iniciarGaveta();
}

void T_PDV::mostrarTroco(bool mostrar)
{
    // A sale starting forgets the change of the one before; one ending with change shows it here.
    if (!mostrar)
        pos::ultimoTroco.reset();
    // After a call with false the value has just been dropped, so the label is hidden and the
    // method ends on the next test.
    lblTroco->setVisible(mostrar && pos::ultimoTroco.has_value());
    if (!pos::ultimoTroco)
        return;
    // With 50.00 handed over and 12.50 given back, the label reads "Troco R$: 12,50   (Dinheiro
    // R$: 50,00)"; only the point becomes a comma.
    const auto reais = [](Currency v) { return v.format(u"##0.00").replace(QLatin1Char('.'), QLatin1Char(',')); };
    lblTroco->setText(QStringLiteral("Troco R$: ") + reais(pos::ultimoTroco->troco) + QStringLiteral("   (Dinheiro R$: ") +
                      reais(pos::ultimoTroco->entregue) + QLatin1Char(')'));
}

// The tests run from cheap to costly: without a change or a positive document number the database
// is not asked, and the label stays as it is.
void T_PDV::conferirTroco()
{
    // The change shown is the last sale's while that sale stands: reversed from this desk (F8's
    // document list, F7's cancel of the last coupon), it is no longer shown.
    if (!pos::ultimoTroco || pos::ultimoTroco->documento <= 0 ||
        pos::vendaValida(pos::conexaoVendas(), glb_ip, pos::ultimoTroco->documento))
        return;
    pos::ultimoTroco.reset();
    lblTroco->hide();
}

// The text goes over untouched apart from trimming, so "5*789" arrives whole. An empty text opens
// item entry without registering an item, which is how Enter on an empty field behaves.
void T_PDV::abrirItens(const QString& texto)
{
    // Item entry splits "quantity*code" itself when it registers the code on opening.
    Timer1->stop();
    mostrarTroco(false);
    {
        T_PDV2 f(this);
        f.txtcodigo->setText(texto.trimmed());
        txtcodigo->clear();
        f.showModal();
    }
    mostrarTroco(true);
    iniciarGaveta();
    txtcodigo->setFocus();
}

// Other printer models are never polled, so their code field is not blocked by the drawer.
// Starting a timer that already runs only restarts its interval.
void T_PDV::iniciarGaveta()
{
    if (fiscal::impressora().modelo == QLatin1Char('1'))
        Timer1->start();
}

// One poll has four outcomes: nothing read stops the timer without a word, no answer stops it with
// a message, a closed drawer frees the desk and an open one blocks it. Only the last two keep the
// poll running.
void T_PDV::Timer1Timer()
{
    const fiscal::EstadoGaveta g = VerificarGavetaECF(fiscal::impressora());
    if (!g.lida) {
        Timer1->stop();
        return;
    }
    if (!g.respondeu) {
        // A silent printer: one message, and no more polling until the desk starts it again.
        Timer1->stop();
        // The timer is already stopped at this point: a modal message keeps timers running, and
        // each further poll would put another message on top.
        fiscal::mostrar(g.retorno);
        T_frmMensagens::Mensagem(QStringLiteral("Impressora sem comunicação !"), QLatin1Char('I'), {mbOk});
        return;
    }
    fiscal::mostrar(g.retorno);
    if (!g.aberta) {
        lblmsg1->setText(QStringLiteral("CAIXA LIVRE"));
        // The drawer may be closed during the dark half of the blink, so the label has to be made
        // visible again.
        lblmsg1->show();
        // Only a blocked field is freed and focused; doing this at each poll would keep pulling
        // the focus back.
        if (!txtcodigo->isEnabled()) {
            txtcodigo->setEnabled(true);
            txtcodigo->setFocus();
        }
        return;
    }
    // Open: the field is blocked and the warning blinks, one state a poll (once a second).
    txtcodigo->setEnabled(false);
    lblmsg1->setText(QStringLiteral("FECHAR A GAVETA !"));
    // Each poll inverts the visibility, which makes the blink follow the timer's interval.
    lblmsg1->setVisible(!lblmsg1->isVisible());
}

void T_PDV::abrirMenuECF()
{
    Timer1->stop();
    pos::servicos().menuECF(this);
    conferirTroco();
    iniciarGaveta();
}

void T_PDV::mousePressEvent(QMouseEvent* e)
{
    ui::Form::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        abrirMenuECF();
}

// accept and reject both end here. The decision is taken while the typed text is still untouched,
// and the program is ended only after the window has closed.
void T_PDV::done(int r)
{
    Timer1->stop();
    const bool fim = encerraPrograma();
    ui::Form::done(r);
    if (fim)
        pos::servicos().encerrarPrograma();
}

bool T_PDV::encerraPrograma() const
{
    // With the parameter at "S", " menu " is trimmed, matches in any case and keeps the program
    // running; "789" or an empty field ends it.
    return parametrosAtuais().ecf.texto(QStringLiteral("pdv")) == QLatin1String("S") &&
           txtcodigo->text().trimmed().compare(QLatin1String("MENU"), Qt::CaseInsensitive) != 0;
}

bool T_PDV::eventFilter(QObject* watched, QEvent* event)
{
    // Whenever the focus comes back the field starts empty. The event is not consumed, so the
    // field still handles its own focus.
    if (watched == txtcodigo && event->type() == QEvent::FocusIn)
        txtcodigo->clear();
    // A double click on the code field opens the product picker; what is picked is not used.
    if (watched == txtcodigo && event->type() == QEvent::MouseButtonDblClick) {
        produtos::servicos().escolherProduto(this, {});
        return true;
    }
    if (watched == txtcodigo && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The shared keys are tried first, and one taken there never reaches the switch below.
        // Such a key may have reversed a sale, hence the check of the change shown.
        if (pos::teclaComumPdv(this, k->key())) {
            conferirTroco();
            return true;
        }
        switch (k->key()) {
        case Qt::Key_F12:
            pos::servicos().chat(this);
            return true;
        case Qt::Key_F1:
            Panel6->setVisible(!Panel6->isVisible());
            return true;
        case Qt::Key_Insert:
            pos::CupomComCpfCnpj(this, false);
            return true;
        case Qt::Key_F7:
            abrirMenuECF();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The word stays in the field on purpose: done reads it again to see that only the
            // desk is being left.
            if (txtcodigo->text().trimmed().compare(QLatin1String("MENU"), Qt::CaseInsensitive) == 0) {
                accept();
                return true;
            }
            abrirItens(txtcodigo->text());
            return true;
        case Qt::Key_F2:
            if (auto p = produtos::servicos().escolherProduto(this, {})) {
                txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
                // The picked code is only proposed: Enter starts the sale with it, and typing
                // replaces it because it is selected.
                txtcodigo->selectAll();
            }
            return true;
        case Qt::Key_F3:
            pos::servicos().clientes(this);
            txtcodigo->setFocus();
            return true;
        default:
            break;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
