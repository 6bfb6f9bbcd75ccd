#pragma once
// The fields the payment screen's detail panels build alike, and the chaining of a panel's fields.

#include <QString>
#include <initializer_list>

class QLineEdit;
class QObject;
class QWidget;

namespace pos {

// A text field that keeps what is typed in upper case, at most `tamanho` characters (0: no limit).
QLineEdit* campoMaiusculas(QWidget* pai, const char* nome, int tamanho);
// A field of whole numbers starting at `inicial`, at most `tamanho` digits.
QLineEdit* campoInteiro(QWidget* pai, const char* nome, const QString& inicial, int tamanho);
// A date field typed as dd/mm/yyyy.
QLineEdit* campoData(QWidget* pai, const char* nome);
// Tab goes through `ordem` in turn; its buttons do not take Enter as the default, and `filtro` sees
// every one's events.
void encadearCampos(std::initializer_list<QWidget*> ordem, QObject* filtro);

} // namespace pos
