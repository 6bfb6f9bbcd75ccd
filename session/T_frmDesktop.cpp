/*
 * Paints the desktop tab from a colour file and global settings, and scrolls a message along its
 * top strip. The constructor builds the widgets, calls FormShow once for the colours and the
 * wallpaper, then starts the timer that drives Timer2Timer. Colours pass through corBGR, whether
 * they come from the file or from the constants above it.
 */
#include "session/T_frmDesktop.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Design colour of the strip (3618615, a dark grey) and its colour on a PAF back office (8421440).
constexpr int corFaixa = 3618615;
constexpr int corFaixaPaf = 8421440;

// Red sits in the low byte, the reverse of the usual RGB order: 8421440 is 0x808040, which gives
// red 64, green 128 and blue 128.
QColor corBGR(qint64 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void pintar(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    // Without automatic filling a child widget would not paint the Window colour of its palette.
    w->setAutoFillBackground(true);
}

} // namespace

// Names are tried first, ignoring case, then numbers: "$FF0000" is read as hexadecimal and gives
// pure blue. Text that is neither, or a negative number, returns a default QColor, whose isValid()
// is false; FormShow stops reading on that.
QColor T_frmDesktop::corDoTexto(const QString& texto)
{
    static const std::pair<const char*, int> nomes[] = {
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000},   {"clOlive", 0x008080},
        {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},    {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},    {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
        {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},  {"clBtnFace", 0xF0F0F0}, {"clWindow", 0xFFFFFF},
    };
    const QString t = texto.trimmed();
    for (const auto& [nome, valor] : nomes)
        if (t.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return corBGR(valor);
    bool ok = false;
    const qint64 v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || v < 0)
        return {};
    return corBGR(v);
}

T_frmDesktop::T_frmDesktop(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("T_frmDesktop"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(28);
    pintar(Panel1, corBGR(corFaixa));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    // The label is in no layout, so Timer2Timer is free to move it.
    Label1->move(752, 5);
    root->addWidget(Panel1);
    ImgDesktop = new QLabel(this);
    ImgDesktop->setObjectName(QStringLiteral("ImgDesktop"));
    ImgDesktop->setAlignment(Qt::AlignCenter);
    root->addWidget(ImgDesktop, 1);
    // Kept as the background when the colour file gives no valid line.
    cor_ = palette().color(QPalette::Window);

    Timer2 = new QTimer(this);
    Timer2->setInterval(20);
    connect(Timer2, &QTimer::timeout, this, &T_frmDesktop::Timer2Timer);
    FormShow();
    Timer2->start();
}

void T_frmDesktop::FormShow()
{
    // The last readable line of cores.cnf gives the colour; an unreadable line ends the reading.
    bool ok = false;
    const QStringList linhas =
        textfiles::readLines(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\cores.cnf")), &ok);
    for (const QString& l : linhas) {
        const QColor c = corDoTexto(l);
        if (!c.isValid())
            break;
        cor_ = c;
    }
    pintar(this, cor_);
    // The wallpaper belongs to the "tolv" database only.
    const QString figura = glb_imagemDesktop.isEmpty() ? QString() : paths::resolve(glb_imagemDesktop);
    if (glb_banco == QLatin1String("tolv") && !figura.isEmpty() && QFileInfo(figura).isFile())
        ImgDesktop->setPixmap(QPixmap(figura));
    if (glb_PAF)
        pintar(Panel1, corBGR(corFaixaPaf));
    Timer2Timer();
}

void T_frmDesktop::Timer2Timer()
{
    const QString msg = parametrosAtuais().cf.texto(QStringLiteral("msg1"));
    if (Label1->text() != msg) {
        Label1->setText(msg);
        // Outside a layout the label does not grow by itself, and a longer message would be cut.
        Label1->adjustSize();
    }
    // One pixel per 20 ms is 50 pixels a second. From 752 the label takes 1304 steps to reach
    // -552, about 26 seconds, and the next tick sends it back.
    if (Label1->x() < -551)
        Label1->move(752, Label1->y());
    else
        Label1->move(Label1->x() - 1, Label1->y());
}
