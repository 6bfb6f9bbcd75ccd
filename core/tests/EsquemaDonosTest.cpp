// The schema files the program applies: each table is created by exactly one file, its owner's, and
// the owner's file is applied before any file that alters the table or copies its shape at load.
#include "platform/db/SqlScript.h"
#include "schema/Schema.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Esquema, CadaTabelaTemUmDonoAplicadoAntesDeQuemAUsa)
{
    static const QRegularExpression comentario(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression criacao(
        QStringLiteral("\\bCREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?(\\w+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uso(QStringLiteral("\\b(?:ALTER\\s+TABLE|LIKE)\\s+`?(\\w+)`?"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rotina(
        QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:PROCEDURE|FUNCTION|TRIGGER)\\b"),
        QRegularExpression::CaseInsensitiveOption);

    const QStringList ordem = schema::fileOrder();
    EXPECT_EQ(schema::files().size(), ordem.size()) << "um arquivo de esquema fora da ordem";
    QMap<QString, QStringList> criadoPor; // table -> files that create it
    QMap<QString, int> posicaoDono;       // table -> position of its first creating file
    QList<std::pair<QString, int>> usos;  // table used at load, position of the file using it
    for (int i = 0; i < ordem.size(); ++i) {
        const QString texto = schema::fileText(ordem[i]);
        ASSERT_FALSE(texto.isEmpty()) << ordem[i].toStdString();
        for (QString comando : sqlscript::split(texto)) {
            comando.remove(comentario);
            for (auto m = criacao.globalMatch(comando); m.hasNext();) {
                const QString tabela = m.next().captured(1).toLower();
                if (!criadoPor[tabela].contains(ordem[i]))
                    criadoPor[tabela] << ordem[i];
                if (!posicaoDono.contains(tabela))
                    posicaoDono[tabela] = i;
            }
            // A routine may name tables of files applied later: it runs when it is called.
            if (rotina.match(comando).hasMatch())
                continue;
            for (auto m = uso.globalMatch(comando); m.hasNext();)
                usos.push_back({m.next().captured(1).toLower(), i});
        }
    }
    ASSERT_GT(criadoPor.size(), 50);
    for (auto it = criadoPor.cbegin(); it != criadoPor.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " criada por "
                                        << it.value().join(", ").toStdString();
    for (const auto& [tabela, posicao] : usos) {
        ASSERT_TRUE(posicaoDono.contains(tabela)) << tabela.toStdString() << " usada sem ser criada";
        EXPECT_LE(posicaoDono[tabela], posicao) << tabela.toStdString() << " usada em " << ordem[posicao].toStdString()
                                                << " antes de " << ordem[posicaoDono[tabela]].toStdString();
    }
}
