#pragma once
// Statistics over a batch of ticked members: the number of test areas, the
// minimum, mean and standard deviation of their strengths and the batch's
// estimated strength, formed and shown as a member's are over all the batch's
// areas; for the Shandong and Qingdao curves also the coefficient of
// variation, the estimation interval, the members with a test area far below
// the estimate and the Grubbs test on both ends of the batch.
#include <optional>
#include <string>
#include <vector>

struct BilingualMessage;

struct BatchResult {
  // Set when the batch is refused; then nothing else is set.
  const BilingualMessage* refusal = nullptr;

  // The texts of the dialog's edits; nullopt leaves an edit as it is.
  std::optional<std::string> areaCount, minimum, stdDev, mean, estimate;
  std::optional<std::string> cv, upperLimit, lowerLimit, upperFactor, lowerFactor;

  // With the refusal kBatchMembersWithoutStrength: the ticked members with a
  // test area their curve gave no strength, in member order.
  std::vector<int> membersWithoutStrength;

  // Member indexes whose row reads "异常", in member order.
  std::vector<int> abnormalMembers;
  // Reports in the order they are shown.
  std::vector<const BilingualMessage*> reports;
};

// The batch of the ticked member indexes; indexes of members that no longer
// exist are ignored. The curve of member record 0 decides the rules, and for
// "贵州曲线" the pumped code of the first ticked member.
BatchResult CalculateBatch(const std::vector<int>& tickedMembers);

// The text of a refusal in the current language, with the members it names.
std::string RefusalText(const BatchResult& result);
