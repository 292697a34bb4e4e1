-- Upgrade of a master database made with an earlier db/master_schema.sql. Every row it holds
-- stays as it is; the upgrade only adds. Run it on the master as its administrator, with the
-- programs of the team ended or idle:
--     mariadb -u root -p zemra_master < db/master_upgrade.sql
-- Running it again changes nothing: a master that has everything is left as it is.
--
-- What it adds:
--  * the table `16_revision_fate` (see db/master_schema.sql): what became of each footprint and
--    padstack revision that the review took out of its way (review state 3). A program of an
--    earlier version does not know the table and goes on without it.
--  * for every revision in review state 3 that has no row there yet, the row that the master's
--    rows tell, in this order:
--    1. an earlier version of the review wrote the id of the revision it made of a revision into
--       that revision's `_local` column. Where that id is a newer revision of the same name with
--       the same content (so no project id that a download wrote there), the revision was
--       carried onto the current line as that one, or, where the new revision has another
--       uploader (the reviewer who made it for a padstack approval), replaced by it;
--    2. a footprint revision that a download once reached (its `_local` column holds a project
--       id) was approved and active then: it was replaced, and the name's newest active revision
--       stands for it now;
--    3. so was a padstack revision that a download reached or that an approved footprint revision
--       stands on;
--    4. every other one counts as rejected by a reviewer, as its review state names it.
--    The `_local` columns keep what they hold: downloads write them, and nothing reads a
--    revision's fate from them any more.

SET NAMES utf8mb4 COLLATE utf8mb4_bin;

CREATE TABLE IF NOT EXISTS `16_revision_fate` (
    `fate_id`      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `item_kind`    VARCHAR(16) NOT NULL,
    `revision_id`  INT NOT NULL,
    `fate`         VARCHAR(16) NOT NULL,
    `successor_id` INT NOT NULL DEFAULT 0,
    `usr_id`       INT NOT NULL DEFAULT 0,
    `date_time`    VARCHAR(32) NULL,
    UNIQUE KEY `idx_16_revision_fate_revision` (`item_kind`, `revision_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- 1. Footprint revisions an earlier review noted the revision it made of them on: the same
-- name, newer, approved when made, the same header and the same pins (by name, place and
-- padstack name).
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, usr_id, date_time)
SELECT 'footprint', s.fp_reg_id, CASE WHEN n.user_id = s.user_id THEN 'carried' ELSE 'replaced' END,
       n.fp_reg_id, CASE WHEN n.user_id = s.user_id THEN 0 ELSE n.user_id END, n.date_time
FROM `14_fp_master` s INNER JOIN `14_fp_master` n ON n.fp_reg_id = s.fp_reg_id_local
WHERE s.review_status = 3 AND n.fp_name = s.fp_name AND n.revision_number > s.revision_number
  AND n.review_status IN (2, 3) AND n.zemfp_mnt_id <=> s.zemfp_mnt_id
  AND n.zemfp_pkg_id <=> s.zemfp_pkg_id AND n.comp_height <=> s.comp_height
  AND n.zem_unit_id <=> s.zem_unit_id AND n.total_pins <=> s.total_pins AND n.source <=> s.source
  AND (SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id = s.fp_reg_id) =
      (SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id = n.fp_reg_id)
  AND NOT EXISTS (SELECT 1 FROM `15_fp_detail` sp LEFT JOIN `05_padstack_master` sps
                  ON sps.pds_reg_id = sp.pds_reg_id WHERE sp.fp_reg_id = s.fp_reg_id AND NOT EXISTS
                  (SELECT 1 FROM `15_fp_detail` np LEFT JOIN `05_padstack_master` nps
                   ON nps.pds_reg_id = np.pds_reg_id WHERE np.fp_reg_id = n.fp_reg_id
                   AND np.pinname <=> sp.pinname AND np.point_x <=> sp.point_x
                   AND np.point_y <=> sp.point_y AND np.orientation <=> sp.orientation
                   AND np.zemfp_mntside_id <=> sp.zemfp_mntside_id AND nps.pds_name <=> sps.pds_name))
  AND NOT EXISTS (SELECT 1 FROM `16_revision_fate` f WHERE f.item_kind = 'footprint'
                  AND f.revision_id = s.fp_reg_id);

-- 1. The padstack twin: the same layer rows on the same pads. Only a carry noted padstacks.
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, usr_id, date_time)
SELECT 'padstack', s.pds_reg_id, CASE WHEN n.user_id = s.user_id THEN 'carried' ELSE 'replaced' END,
       n.pds_reg_id, CASE WHEN n.user_id = s.user_id THEN 0 ELSE n.user_id END, n.date_time
FROM `05_padstack_master` s INNER JOIN `05_padstack_master` n ON n.pds_reg_id = s.pds_reg_id_local
WHERE s.pds_review_status = 3 AND n.pds_name = s.pds_name AND n.revision_number > s.revision_number
  AND n.pds_review_status IN (2, 3) AND n.zempds_mnt_id <=> s.zempds_mnt_id
  AND (SELECT COUNT(*) FROM `06_padstack_detail` WHERE pds_reg_id = s.pds_reg_id) =
      (SELECT COUNT(*) FROM `06_padstack_detail` WHERE pds_reg_id = n.pds_reg_id)
  AND NOT EXISTS (SELECT 1 FROM `06_padstack_detail` sl WHERE sl.pds_reg_id = s.pds_reg_id AND NOT EXISTS
                  (SELECT 1 FROM `06_padstack_detail` nl WHERE nl.pds_reg_id = n.pds_reg_id
                   AND nl.zempds_layer_id = sl.zempds_layer_id AND nl.seq_id = sl.seq_id
                   AND nl.pad_id = sl.pad_id))
  AND NOT EXISTS (SELECT 1 FROM `16_revision_fate` f WHERE f.item_kind = 'padstack'
                  AND f.revision_id = s.pds_reg_id);

-- 2. Footprint revisions a download reached: replaced; the name's newest active revision stands.
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, usr_id, date_time)
SELECT 'footprint', s.fp_reg_id, 'replaced', a.fp_reg_id, 0, NULL
FROM `14_fp_master` s INNER JOIN `14_fp_master` a ON a.fp_name = s.fp_name
  AND a.review_status = 2 AND a.active_status = 1 AND a.revision_number > s.revision_number
WHERE s.review_status = 3 AND s.fp_reg_id_local <> 0
  AND NOT EXISTS (SELECT 1 FROM `14_fp_master` b WHERE b.fp_name = a.fp_name AND b.review_status = 2
                  AND b.active_status = 1 AND b.revision_number > a.revision_number)
  AND NOT EXISTS (SELECT 1 FROM `16_revision_fate` f WHERE f.item_kind = 'footprint'
                  AND f.revision_id = s.fp_reg_id);

-- 3. Padstack revisions a download reached, or that an approved footprint revision stands on
-- (one approved then and replaced since counts): replaced the same way.
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, usr_id, date_time)
SELECT 'padstack', s.pds_reg_id, 'replaced', a.pds_reg_id, 0, NULL
FROM `05_padstack_master` s INNER JOIN `05_padstack_master` a ON a.pds_name = s.pds_name
  AND a.pds_review_status = 2 AND a.pds_active_status = 1 AND a.revision_number > s.revision_number
WHERE s.pds_review_status = 3
  AND (s.pds_reg_id_local <> 0 OR EXISTS
       (SELECT 1 FROM `15_fp_detail` d INNER JOIN `14_fp_master` fp ON fp.fp_reg_id = d.fp_reg_id
        WHERE d.pds_reg_id = s.pds_reg_id AND (fp.review_status = 2 OR EXISTS
              (SELECT 1 FROM `16_revision_fate` ff WHERE ff.item_kind = 'footprint'
               AND ff.revision_id = fp.fp_reg_id AND ff.fate = 'replaced'))))
  AND NOT EXISTS (SELECT 1 FROM `05_padstack_master` b WHERE b.pds_name = a.pds_name
                  AND b.pds_review_status = 2 AND b.pds_active_status = 1
                  AND b.revision_number > a.revision_number)
  AND NOT EXISTS (SELECT 1 FROM `16_revision_fate` f WHERE f.item_kind = 'padstack'
                  AND f.revision_id = s.pds_reg_id);

-- 4. Every other revision in review state 3: rejected by a reviewer.
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, usr_id, date_time)
SELECT 'footprint', s.fp_reg_id, 'rejected', 0, 0, NULL FROM `14_fp_master` s
WHERE s.review_status = 3 AND NOT EXISTS (SELECT 1 FROM `16_revision_fate` f
                                          WHERE f.item_kind = 'footprint' AND f.revision_id = s.fp_reg_id);

INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, usr_id, date_time)
SELECT 'padstack', s.pds_reg_id, 'rejected', 0, 0, NULL FROM `05_padstack_master` s
WHERE s.pds_review_status = 3 AND NOT EXISTS (SELECT 1 FROM `16_revision_fate` f
                                              WHERE f.item_kind = 'padstack' AND f.revision_id = s.pds_reg_id);
