#include "session/AplicacaoTolv.h"

#include "session/T_main.h"
#include "platform/db/DbError.h"
#include "platform/db/TextoDoErro.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/RodaDoMouse.h"
#include "platform/ui/TeclasEmOrdem.h"

AplicacaoTolv::AplicacaoTolv(int& argc, char** argv) : QApplication(argc, argv)
{
    ui::installQtTranslations();
    ui::instalarRodaSoNoFoco();
    // Keys typed while a window opens or closes reach the window that takes them, in order.
    ui::instalarTeclasEmOrdem();
}

bool AplicacaoTolv::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        T_main::ApplicationEvents1Exception(db::textoAoOperador(e));
    } catch (const std::exception& e) {
        T_main::ApplicationEvents1Exception(QString::fromUtf8(e.what()));
    }
    return false;
}
