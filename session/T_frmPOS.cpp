/*
 * Drives the reprint terminal: leaving the document box looks the typed number up, and the print
 * button prints the document which that look-up stored in documento. A successful look-up also
 * loads the parameters of the document's branch and this workstation's device row, so printing
 * relies on it having run first. When the button takes the focus from the box, the FocusOut
 * look-up runs before the click handler. Database work goes through ui::comErroMostrado, whose
 * false result makes the look-up stop early.
 */
#include "session/T_frmPOS.h"

#include "config/ParametrosCarga.h"
#include "config/screens/T_FrmConfigParam.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/Servicos.h"
#include "session/T_frmLogin.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmPOS::T_frmPOS(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmPOS"));
    setWindowTitle(QStringLiteral("Tolv.Net (POS) "));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Digite aqui o documento a ser impresso."), this);
    layout->addWidget(Label1);
    txtdoc = new QLineEdit(this);
    txtdoc->setObjectName(QStringLiteral("txtdoc"));
    txtdoc->setStyleSheet(QStringLiteral("background: #f0fcff;"));
    layout->addWidget(txtdoc);
    Label4 = new QLabel(QStringLiteral("Cupom\r\nCarnê\r\nPromissória\r\nContrato\r\nBoleto Bancário"), this);
    layout->addWidget(Label4);
    Label2 = new QLabel(QStringLiteral("Aguarde..."), this);
    Label2->hide();
    layout->addWidget(Label2);
    Label5 = new QLabel(QStringLiteral("F7 - Configurações"), this);
    Label5->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so its mouse release is caught in eventFilter, which treats it
    // like the F7 key.
    Label5->installEventFilter(this);
    layout->addWidget(Label5);
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    btterminar = new QPushButton(QStringLiteral("&Terminar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addStretch();
    botoes->addWidget(btterminar);
    layout->addLayout(botoes);
    txtdoc->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmPOS::BitBtn1Click);
    connect(btterminar, &QPushButton::clicked, this, &T_frmPOS::btterminarClick);
}

void T_frmPOS::primeiraExibicao()
{
    FormShow();
}

// The login window is built here but not shown: only its preparation runs, for the effects that
// outlive the local object.
void T_frmPOS::FormShow()
{
    T_frmLogin login(this);
    login.FormShow();
}

bool T_frmPOS::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already moved the focus when FocusOut arrives, so focusWidget() names the control
    // being entered. Going to "&Terminar" skips the look-up, so that ending the program does not
    // first query an unfinished number.
    if (watched == txtdoc && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        QApplication::focusWidget() != btterminar)
        consultarDocumento();
    else if (watched == Label5 && event->type() == QEvent::MouseButtonRelease)
        teclaF7();
    return ui::Form::eventFilter(watched, event);
}

void T_frmPOS::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F7) {
        teclaF7();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void T_frmPOS::consultarDocumento()
{
    Label2->show();
    reimpressao::ResultadoConsulta r;
    const bool ok = ui::comErroMostrado([&] { r = reimpressao::consultarDocumento(_dm3().ConnecDm3, txtdoc->text()); });
    if (!ok) {
        Label2->hide();
        return;
    }
    if (r.situacao != reimpressao::Consulta::Encontrado) {
        Label2->hide();
        T_frmMensagens::Mensagem(r.situacao == reimpressao::Consulta::Recebimento
                                     ? QStringLiteral("Documento é um recebimento !")
                                     : QStringLiteral("Documento não encontrado !"),
                                 u'I', {mbOk});
        txtdoc->setFocus();
        return;
    }
    // The parameters follow the document's branch, but the device row follows this workstation's
    // glb_ip, because the paper comes out here. documento is assigned last: if either load throws,
    // the newly found document does not become the one to print.
    ui::comErroMostrado([&] {
        config::carregarConfigFinanc(r.documento.filial);
        config::carregarEcf(glb_ip);
        documento = r.documento;
    });
    DesconectarTodos();
    Label2->hide();
}

// With no document the click prints nothing and only returns the cursor to the box.
void T_frmPOS::BitBtn1Click()
{
    // The reprint terminal asks no release: the installation chose this mode for the workstation.
    if (documento && reimprimirDocumento) {
        reimprimirDocumento(this, documento->documento);
    } else if (documento) {
        printing::DadosRecibo d;
        d.documento = documento->documento;
        d.ip = documento->ip;
        d.filial = documento->filial;
        d.operador = documento->operador;
        // The receipt carries the time of the reprint, not that of the sale.
        d.dataHora = relogio::agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        ui::comErroMostrado([&] {
            // Only the first two characters of modelocupom select the layout: a value "01abc"
            // would pass "01".
            printing::servicos().imprimirRecibo(parametrosAtuais().ecf.texto(QStringLiteral("modelocupom")).left(2), d);
        });
    }
    txtdoc->setFocus();
    DesconectarTodos();
}

// A look-up loads the parameters of the document's branch, so those of the workstation's own
// branch are loaded again before the screen opens. The screen opens even when this load fails.
void T_frmPOS::teclaF7()
{
    ui::comErroMostrado([&] {
        config::carregarConfigFinanc(glb_filial);
        config::carregarEcf(glb_ip);
    });
    DesconectarTodos();
    T_FrmConfigParam f(this);
    ui::execModal(f);
}

void T_frmPOS::btterminarClick()
{
    accept();
    // Calling an empty std::function throws, hence the test; without a handler the window just
    // closes.
    if (T_frmLogin::encerrarAplicacao)
        T_frmLogin::encerrarAplicacao();
}
