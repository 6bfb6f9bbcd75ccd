-- Receipt and document printing: the user print layouts (booklets and labels) made in the layout
-- designer. Until the designer is built, the layout table carries the columns read so far: the
-- parameters screen lists the layouts of each kind by id and name.

CREATE TABLE IF NOT EXISTS geradormaster (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoRelatorio VARCHAR(20) NOT NULL DEFAULT '',
  nomerelatorio VARCHAR(50) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
