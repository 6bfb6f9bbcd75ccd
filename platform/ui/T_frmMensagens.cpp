#include "platform/ui/T_frmMensagens.h"

#include "platform/ui/ModalHook.h"
#include "platform/ui/TeclasEmOrdem.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int ButtonPlaces[3] = {258, 178, 97};

// The checkout window when one is open on the desktop.
QWidget* checkoutWindow()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets) {
        if (w->isVisible() &&
            (qstrcmp(w->metaObject()->className(), "T_PDV3") == 0 || w->objectName() == QLatin1String("T_PDV3")))
            return w;
    }
    return nullptr;
}
// The buttons in the order they are placed from the right. Whatever order a caller passes them in,
// "&Não" always stands at the right of "&Sim" (the two swap places when "&Sim" was passed first),
// so a question looks the same on every screen; other buttons keep their places.
std::vector<TMyButtons> botoesNaOrdem(std::vector<TMyButtons> botoes)
{
    auto sim = std::find(botoes.begin(), botoes.end(), mbSim);
    auto nao = std::find(botoes.begin(), botoes.end(), mbNao);
    if (sim != botoes.end() && nao != botoes.end() && sim < nao)
        std::iter_swap(sim, nao);
    return botoes;
}
} // namespace

QString T_frmMensagens::tituloDoTipo(QChar t)
{
    switch (t.unicode()) {
    case 'A':
    case 'C':
        return QStringLiteral("Mensagem de Atenção");
    case 'D':
        return QStringLiteral("Mensagem de Exclusão");
    case 'E':
        return QStringLiteral("Mensagem de Erro");
    case 'I':
        return QStringLiteral("Informação");
    case 'P':
    case 'Q':
        return QStringLiteral("Pergunta ");
    default:
        return glb_nomeProduto();
    }
}

QString T_frmMensagens::iconeDoTipo(QChar t)
{
    switch (t.unicode()) {
    case 'A':
    case 'C':
        return QStringLiteral("imgCuidado");
    case 'D':
        return QStringLiteral("imgDeletar");
    case 'E':
        return QStringLiteral("imgErro");
    case 'P':
    case 'Q':
        return QStringLiteral("imgQuestao");
    default:
        return QStringLiteral("imgInformacao");
    }
}

T_frmMensagens::T_frmMensagens(const QString& texto, QChar tipo, const std::vector<TMyButtons>& botoes,
                               bool naoPadrao)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), texto_(texto), tipo_(tipo),
      botoes_(botoes)
{
    setObjectName(QStringLiteral("T_frmMensagens"));
    // Answered only by what the operator typed after reading it: a code the barcode reader sends
    // meanwhile goes to the screen below once the box is answered.
    ui::marcarComoPergunta(this);
    setWindowTitle(glb_nomeProduto());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet(QStringLiteral("T_frmMensagens { background: #f2f2f2; }"));
    resize(360, 190);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    pnlTopo = new QFrame(this);
    pnlTopo->setObjectName(QStringLiteral("pnlTopo"));
    pnlTopo->setStyleSheet(QStringLiteral("background: black; color: white;"));
    pnlTopo->setFixedHeight(40);
    auto* top = new QHBoxLayout(pnlTopo);
    lblTitulo = new QLabel(glb_nomeProduto(), pnlTopo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitulo->setFont(f);
    imgIcone = new QLabel(pnlTopo);
    top->addWidget(lblTitulo, 1);
    top->addWidget(imgIcone);
    root->addWidget(pnlTopo);

    auto* pnlMensagem = new QFrame(this);
    pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    pnlMensagem->setStyleSheet(QStringLiteral("background: white; color: black;"));
    auto* mid = new QVBoxLayout(pnlMensagem);
    mid->setContentsMargins(10, 10, 10, 10);
    lblMensagem = new QLabel(pnlMensagem);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    lblMensagem->setTextFormat(Qt::PlainText);
    lblMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // "\r" and "\r\n" are the callers' line breaks.
    QString shown = texto;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblMensagem->setText(shown);
    mid->addWidget(lblMensagem);
    // A long text makes the box taller instead of being cut off at the buttons.
    const int alturaTexto = lblMensagem->heightForWidth(width() - 20);
    resize(width(), std::max(height(), 40 + 41 + 20 + alturaTexto + 4));
    root->addWidget(pnlMensagem, 1);

    pnlBotoes = new QFrame(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFrameShape(QFrame::NoFrame);
    pnlBotoes->setFixedHeight(41);
    pnlBotoes->setMinimumWidth(340);
    auto makeButton = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, pnlBotoes);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(0, 8, 75, 25);
        b->hide();
        return b;
    };
    btnSim = makeButton(QStringLiteral("&Sim"), "btnSim");
    BtnNao = makeButton(QStringLiteral("&Não"), "BtnNao");
    BtnOK = makeButton(QStringLiteral("&OK"), "BtnOK");
    connect(btnSim, &QPushButton::clicked, this, [this] { done(QDialogButtonBox::Yes); });
    connect(BtnNao, &QPushButton::clicked, this, [this] { done(QDialogButtonBox::No); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialogButtonBox::Ok); });
    root->addWidget(pnlBotoes);

    const std::vector<TMyButtons> ordem = botoesNaOrdem(botoes);
    for (size_t i = 0; i < ordem.size() && i < 3; ++i) {
        QPushButton* b = botao(ordem[i]);
        b->move(ButtonPlaces[i], 8);
        b->show();
    }
    // Enter's button: "&Não" when the caller chose it, else the first "&Sim" or "&OK".
    const auto sim = std::find_if(botoes.begin(), botoes.end(), [](TMyButtons b) { return b == mbSim || b == mbOk; });
    if (naoPadrao && temBotao(mbNao))
        padrao_ = mbNao;
    else if (sim != botoes.end())
        padrao_ = *sim;
    if (temBotao(padrao_)) {
        QPushButton* def = botao(padrao_);
        def->setDefault(true);
        def->setFocus();
    }

    icone_ = iconeDoTipo(tipo);
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
    if (icone_ == QLatin1String("imgErro") || icone_ == QLatin1String("imgDeletar"))
        sp = QStyle::SP_MessageBoxCritical;
    else if (icone_ == QLatin1String("imgCuidado"))
        sp = QStyle::SP_MessageBoxWarning;
    else if (icone_ == QLatin1String("imgQuestao"))
        sp = QStyle::SP_MessageBoxQuestion;
    imgIcone->setObjectName(icone_);
    imgIcone->setPixmap(style()->standardIcon(sp).pixmap(32, 32));
    lblTitulo->setText(tituloDoTipo(tipo));

    // Over the checkout the box stands in the middle of the window that asks (the checkout or a window
    // opened over it), where the operator is looking, rather than at a fixed corner of the screen.
    if (QWidget* caixa = checkoutWindow()) {
        QWidget* dono = QApplication::activeWindow();
        if (!dono || dono == this || !dono->isVisible())
            dono = caixa;
        move(dono->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

QString T_frmMensagens::titulo() const
{
    return lblTitulo->text();
}

QPushButton* T_frmMensagens::botao(TMyButtons b) const
{
    switch (b) {
    case mbSim:
        return btnSim;
    case mbNao:
        return BtnNao;
    case mbOk:
        return BtnOK;
    }
    return BtnOK;
}

int T_frmMensagens::posicaoBotao(TMyButtons b) const
{
    QPushButton* btn = botao(b);
    return btn->isHidden() ? -1 : btn->x();
}

void T_frmMensagens::pressEnter()
{
    if (temBotao(padrao_))
        botao(padrao_)->click();
}

void T_frmMensagens::pressEscape()
{
    for (TMyButtons b : botoes_) {
        if (b == mbNao) {
            BtnNao->click();
            return;
        }
    }
}

void T_frmMensagens::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        pressEscape();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isVisible())
            focused->click();
        else
            pressEnter();
        return;
    }
    QDialog::keyPressEvent(e);
}

void T_frmMensagens::reject()
{
    // No close box; Esc answers "&Não" only when that button is offered.
    pressEscape();
}

void T_frmMensagens::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QApplication::beep();
}

bool T_frmMensagens::Mensagem(const QString& Texto, QChar Tipo, std::initializer_list<TMyButtons> Botoes)
{
    return Mensagem(Texto, Tipo, std::vector<TMyButtons>(Botoes));
}

bool T_frmMensagens::Mensagem(const QString& Texto, QChar Tipo, const std::vector<TMyButtons>& Botoes)
{
    if (Botoes.size() > 3)
        throw std::invalid_argument("T_frmMensagens::Mensagem aceita no máximo três botões");
    T_frmMensagens box(Texto, Tipo, Botoes);
    return mostrar(box);
}

bool T_frmMensagens::PerguntaNaoPadrao(const QString& Texto)
{
    T_frmMensagens box(Texto, QLatin1Char('Q'), {mbNao, mbSim}, true);
    return mostrar(box);
}

bool T_frmMensagens::mostrar(T_frmMensagens& box)
{
    const int r = ui::execModal(box);
    return r == QDialogButtonBox::Ok || r == QDialogButtonBox::Yes;
}
