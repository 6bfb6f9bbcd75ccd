-- Pre-sales (DAV) saved by the checkout in pre-sale mode: the header, its items and its payment lines.
-- The items and payment lines are the workstation's work rows (vendas, caixas) copied whole, with
-- documento holding the pre-sale number; they take their columns from those tables, so this file runs
-- after the one that creates caixas.

CREATE TABLE IF NOT EXISTS contprevendas (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE contprevendas
  ADD COLUMN IF NOT EXISTS enderecoip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS operador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS observacao VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS devolucao VARCHAR(10) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS responsavelreceber VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS enderecoentrega VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numeroentrega VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidadeentrega VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estadoentrega VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cepentrega VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairroentrega VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS horaentrega TIME NULL,
  ADD COLUMN IF NOT EXISTS dataentrega DATE NULL,
  ADD COLUMN IF NOT EXISTS valor DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS desconto DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cartaofidelidade VARCHAR(20) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS ncupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS finalizada CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS cancelada CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS datafinalizacao DATE NULL,
  ADD INDEX IF NOT EXISTS ix_contprevendas_ip (enderecoip, numero);
-- The cash handed over when the pre-sale was paid at the counter (its coupon's change included): the
-- sale finished from it records and prints the same.
ALTER TABLE contprevendas ADD COLUMN IF NOT EXISTS totalpago DECIMAL(12,2) NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS vendaprevenda LIKE vendas;
CREATE TABLE IF NOT EXISTS caixaprevenda LIKE caixas;

-- A database made before these tables took their columns from the work tables has them with only a
-- few columns: the missing ones are added with the work tables' definitions.
DELIMITER $$
CREATE OR REPLACE PROCEDURE CompletarColunasComo(IN pTabela VARCHAR(64), IN pModelo VARCHAR(64))
BEGIN
  DECLARE vFim INT DEFAULT 0;
  DECLARE vColuna VARCHAR(64);
  DECLARE vTipo TEXT;
  DECLARE vNulo VARCHAR(3);
  DECLARE vPadrao TEXT;
  DECLARE cColunas CURSOR FOR
    SELECT m.COLUMN_NAME, m.COLUMN_TYPE, m.IS_NULLABLE, m.COLUMN_DEFAULT
      FROM information_schema.COLUMNS m
     WHERE m.TABLE_SCHEMA = DATABASE() AND m.TABLE_NAME = pModelo AND m.EXTRA NOT LIKE '%auto_increment%'
       AND NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS t
                        WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_NAME = pTabela
                          AND t.COLUMN_NAME = m.COLUMN_NAME)
     ORDER BY m.ORDINAL_POSITION;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;
  OPEN cColunas;
  colunas: LOOP
    FETCH cColunas INTO vColuna, vTipo, vNulo, vPadrao;
    IF vFim = 1 THEN
      LEAVE colunas;
    END IF;
    -- Names and types come from the server's own catalogue, never from outside input.
    SET @sqlColuna = CONCAT('ALTER TABLE `', REPLACE(pTabela, '`', ''), '` ADD COLUMN `', REPLACE(vColuna, '`', ''),
                            '` ', vTipo, IF(vNulo = 'YES', ' NULL', ' NOT NULL'),
                            IF(vPadrao IS NULL OR vPadrao = 'NULL', '', CONCAT(' DEFAULT ', vPadrao)));
    PREPARE stColuna FROM @sqlColuna;
    EXECUTE stColuna;
    DEALLOCATE PREPARE stColuna;
  END LOOP;
  CLOSE cColunas;
END$$
DELIMITER ;

CALL CompletarColunasComo('vendaprevenda', 'vendas');
CALL CompletarColunasComo('caixaprevenda', 'caixas');

-- Databases of that time also had a pre-sale number column in both; every database keeps it.
ALTER TABLE vendaprevenda ADD COLUMN IF NOT EXISTS numero INT NOT NULL DEFAULT 0;
ALTER TABLE caixaprevenda ADD COLUMN IF NOT EXISTS numero INT NOT NULL DEFAULT 0;

ALTER TABLE vendaprevenda ADD INDEX IF NOT EXISTS ix_vendaprevenda_documento (documento);
ALTER TABLE caixaprevenda ADD INDEX IF NOT EXISTS ix_caixaprevenda_documento (documento);
