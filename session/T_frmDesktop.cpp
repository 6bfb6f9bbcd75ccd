#include "session/T_frmDesktop.h"

#include "core/Globals.h"
#include "platform/files/Paths.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

T_frmDesktop::T_frmDesktop(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("T_frmDesktop"));
    auto* root = new QVBoxLayout(this);
    imgFundo = new QLabel(this);
    imgFundo->setAlignment(Qt::AlignCenter);
    const QPixmap figura(glb_imagemDesktop.isEmpty() ? QString() : paths::resolve(glb_imagemDesktop));
    if (!figura.isNull()) {
        imgFundo->setPixmap(figura);
    } else {
        imgFundo->setText(QStringLiteral("TOLV.net"));
        QFont f = imgFundo->font();
        f.setPointSize(f.pointSize() + 28);
        f.setBold(true);
        imgFundo->setFont(f);
        imgFundo->setStyleSheet(QStringLiteral("color: #3a5a9b;"));
    }
    root->addWidget(imgFundo, 1);
}
