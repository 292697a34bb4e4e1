-- Master database seed: review states and the demo login data.
--
-- Group id 1 is the master group: its users' uploads are approved at once. A reviewer is a
-- user of group "master_librarian" with permission "Lib Full Access"; "Lib View Access" may
-- look but not upload. Passwords are stored as plain text, as the program compares them.
--
--   login       password    group              permission
--   librarian   Lib@2023    master_librarian   Lib Full Access   (reviewer, master user)
--   viewer      View@2023   library_viewers    Lib View Access   (no upload)
--   engineer    Eng@2023    library_engineers  Lib Upload Access (ordinary uploader)

SET NAMES utf8mb4 COLLATE utf8mb4_bin;

INSERT INTO `review_status` (`status_id`, `status_name`) VALUES
    (1, 'Pending Approval'),
    (2, 'Approved'),
    (3, 'Rejected');

INSERT INTO `usr_grp_dtls` (`usr_grp_id`, `usr_grp_name`) VALUES
    (1, 'master_librarian'),
    (2, 'library_viewers'),
    (3, 'library_engineers');

INSERT INTO `permission` (`permission_id`, `permission_name`) VALUES
    (1, 'Lib Full Access'),
    (2, 'Lib View Access'),
    (3, 'Lib Upload Access');

INSERT INTO `usr_grp_permission_mapping` (`usr_grp_id`, `permission_id`) VALUES
    (1, 1),
    (2, 2),
    (3, 3);

INSERT INTO `user_dtls` (`usr_id`, `login_key`, `password`) VALUES
    (1, 'librarian', 'Lib@2023'),
    (2, 'viewer', 'View@2023'),
    (3, 'engineer', 'Eng@2023');

INSERT INTO `usr_grp_mapping` (`usr_id`, `usr_grp_id`) VALUES
    (1, 1),
    (2, 2),
    (3, 3);
