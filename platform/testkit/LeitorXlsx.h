#pragma once
// Tests: the cells of the first sheet of an .xlsx file, read back through `unzip`, each as its kind
// ("s" a text, "n" a number) and its stored value.
//
//   auto cel = testkit::celulasXlsx(caminho);   // cel["A1"] == {"s", "CODIGO"}

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <utility>

namespace testkit {

inline QByteArray parteXlsx(const QString& arquivo, const QString& parte)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, parte});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

struct CelulaXlsx {
    QString tipo; // "s" text, "n" number
    QString valor;
    bool operator==(const CelulaXlsx& o) const { return tipo == o.tipo && valor == o.valor; }
};

inline QMap<QString, CelulaXlsx> celulasXlsx(const QString& arquivo)
{
    QStringList compartilhados;
    {
        QXmlStreamReader x(parteXlsx(arquivo, QStringLiteral("xl/sharedStrings.xml")));
        QString atual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                dentro = true;
                atual.clear();
            } else if (dentro && x.isStartElement() && x.name() == QLatin1String("t")) {
                atual += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                compartilhados << atual;
                dentro = false;
            }
        }
    }
    QMap<QString, CelulaXlsx> out;
    QXmlStreamReader x(parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, tipo;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            tipo = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            if (tipo == QLatin1String("s"))
                out[ref] = {QStringLiteral("s"), compartilhados.value(v.toInt())};
            else
                out[ref] = {tipo.isEmpty() ? QStringLiteral("n") : tipo, v};
        }
    }
    return out;
}

} // namespace testkit
