/*
 * Builds the line edits of the detail panels and chains them for the keyboard; each field belongs
 * to the parent it is given.
 */
#include "pos/screens/CamposPainel.h"

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"

#include <QLineEdit>
#include <QPushButton>

namespace pos {

QLineEdit* campoMaiusculas(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    ui::campoMaiusculo(e);
    return e;
}

QLineEdit* campoInteiro(QWidget* pai, const char* nome, const QString& inicial, int tamanho)
{
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    ui::campoNumerico(e, ui::TipoNumero::Inteiro);
    return e;
}

QLineEdit* campoData(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // The mask accepts any digits, 99/99/9999 included, and does not check that the date exists.
    e->setInputMask(QStringLiteral("99/99/9999"));
    return e;
}

void encadearCampos(std::initializer_list<QWidget*> ordem, QObject* filtro)
{
    QWidget* anterior = nullptr;
    for (QWidget* w : ordem) {
        // Links neighbours: for A, B, C it sets A to B, then B to C.
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
        // In a dialog, Enter typed in a field could otherwise press an auto-default button.
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);
        w->installEventFilter(filtro);
    }
}

} // namespace pos
